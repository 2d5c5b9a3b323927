klondike_add_bench(host_frames_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/host_frames_bench.cpp
    LIBS tools hall platform app game_rules engine)
target_compile_definitions(host_frames_bench PRIVATE KLONDIKE_RESOURCES_DIR="${KLONDIKE_RESOURCES_DIR}")

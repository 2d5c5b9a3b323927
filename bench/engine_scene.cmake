klondike_add_bench(engine_scene_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_scene_bench.cpp LIBS engine)

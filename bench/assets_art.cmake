klondike_add_bench(assets_art_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/assets_art_bench.cpp LIBS engine)
target_compile_definitions(assets_art_bench PRIVATE KLONDIKE_RESOURCES_DIR="${KLONDIKE_RESOURCES_DIR}")
add_dependencies(assets_art_bench assets)

klondike_add_bench(assets_config_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/assets_config_bench.cpp LIBS app)
target_compile_definitions(assets_config_bench PRIVATE KLONDIKE_RESOURCES_DIR="${KLONDIKE_RESOURCES_DIR}")
add_dependencies(assets_config_bench assets)

klondike_add_bench(hall_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/hall_bench.cpp LIBS hall klondike_test_support)
target_include_directories(hall_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(hall_bench PRIVATE KLONDIKE_RESOURCES_DIR="${KLONDIKE_RESOURCES_DIR}")
add_dependencies(hall_bench assets)

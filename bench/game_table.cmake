klondike_add_bench(game_table_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_table_bench.cpp LIBS game_table klondike_bench_stage)
# The benchmark lays its positions with the rules tests' helpers.
target_include_directories(game_table_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)

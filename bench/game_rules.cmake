klondike_add_bench(game_rules_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_rules_bench.cpp LIBS game_rules)

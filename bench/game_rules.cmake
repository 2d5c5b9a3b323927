klondike_add_bench(game_rules_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_rules_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/AllocationCount.cpp LIBS game_rules klondike_test_support)

klondike_add_bench(game_screen_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_screen_bench.cpp
    LIBS game_screen game_screen_resources klondike_bench_stage)

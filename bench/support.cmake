# What the screen benchmarks share: the fitted phone stage and plain sprite frames.
add_library(klondike_bench_stage STATIC ${CMAKE_CURRENT_LIST_DIR}/support/BenchStage.cpp)
target_link_libraries(klondike_bench_stage PUBLIC quillo2d_ui)

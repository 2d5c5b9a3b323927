klondike_add_bench(engine_base_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_base_bench.cpp LIBS engine)

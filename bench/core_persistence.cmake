klondike_add_bench(core_persistence_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/core_persistence_bench.cpp
  LIBS quillo2d_core engine)

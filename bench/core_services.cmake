klondike_add_bench(core_services_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/core_services_bench.cpp
  LIBS quillo2d_core engine)

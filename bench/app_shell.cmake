pkg_check_modules(APP_BENCH_SNDFILE REQUIRED IMPORTED_TARGET sndfile)
klondike_add_bench(app_shell_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/app_shell_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/AllocationCount.cpp
  LIBS app klondike_test_support klondike_tone_file PkgConfig::APP_BENCH_SNDFILE)

klondike_add_test(ui_async_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AsyncTest.cpp
  LIBS quillo2d_ui)

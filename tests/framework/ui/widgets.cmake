klondike_add_test(ui_widgets_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WidgetsAlertTest.cpp ${CMAKE_CURRENT_LIST_DIR}/WidgetsScrollTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WidgetsTableTest.cpp ${CMAKE_CURRENT_LIST_DIR}/WidgetsMapTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WidgetsPageTest.cpp
  LIBS quillo2d_ui)

klondike_add_test(ui_screens_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScreensTest.cpp ${CMAKE_CURRENT_LIST_DIR}/LanguagesTest.cpp
  LIBS quillo2d_ui)
klondike_add_test(ui_bridges_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BridgesTest.cpp
  LIBS quillo2d_ui JVM)
klondike_add_test(ui_safe_insets_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SafeInsetsTest.cpp
  LIBS quillo2d_ui JVM)

klondike_add_test(app_shell_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/shell/AppShellTest.cpp
  LIBS app
  JVM)

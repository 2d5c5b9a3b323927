klondike_add_test(app_config_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/config/DataConfigTest.cpp
  LIBS app)

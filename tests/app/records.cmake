klondike_add_test(app_records_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/records/RecordsTest.cpp
  LIBS app_records game_rules)

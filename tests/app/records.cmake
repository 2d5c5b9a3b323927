klondike_add_test(app_records_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/records/RecordsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/records/LevelCfgTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/records/DataManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/records/UserDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/records/KillSafetyTest.cpp
  LIBS app_records)

pkg_check_modules(TABLE_TEST_SNDFILE REQUIRED IMPORTED_TARGET sndfile)
klondike_add_test(game_table_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TableFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardNodeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QueueNodeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HeapNodeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CollectAndMoveNodeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoadersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UtilitiesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenshotsTest.cpp
  LIBS game_table PkgConfig::TABLE_TEST_SNDFILE klondike_tone_file)

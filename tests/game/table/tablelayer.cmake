# The table controller on the table views' stage. The random-play test is sized per build so that
# the sanitizer build stays within CI's time.
set(table_layer_fixture ${CMAKE_CURRENT_LIST_DIR}/TableFixture.cpp ${CMAKE_CURRENT_LIST_DIR}/TableLayerFixture.cpp)
klondike_add_test(game_table_layer_test
  SOURCES
    ${table_layer_fixture}
    ${CMAKE_CURRENT_LIST_DIR}/TableLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableLayerPropsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableLayerScreenshotTest.cpp
  LIBS game_table PkgConfig::TABLE_TEST_SNDFILE klondike_tone_file)
klondike_add_test(game_table_layer_property_test
  SOURCES
    ${table_layer_fixture}
    ${CMAKE_CURRENT_LIST_DIR}/TableLayerPropertyTest.cpp
  LIBS game_table PkgConfig::TABLE_TEST_SNDFILE klondike_tone_file)
if(KLONDIKE_SANITIZE)
  target_compile_definitions(game_table_layer_property_test PRIVATE TABLE_PROPERTY_GAMES=8)
endif()

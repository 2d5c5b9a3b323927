klondike_add_test(engine_media_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/media_image_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/media_texture_test.cpp
  LIBS engine)

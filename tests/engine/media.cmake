klondike_add_test(engine_media_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/media_image_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/media_texture_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/media_raster_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/media_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/media_scene_test.cpp
  LIBS engine)

klondike_add_test(engine_review_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/scene_review_test.cpp
  LIBS engine)
klondike_add_test(engine_media_review_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/media_review_test.cpp
  LIBS engine)

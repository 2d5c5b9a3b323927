klondike_add_test(engine_base_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/base_object_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base_plist_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base_file_utils_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/base_render_thread_test.cpp
  LIBS engine)

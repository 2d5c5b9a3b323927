klondike_add_test(engine_scene_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/scene_node_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scene_director_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scene_action_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scene_scheduler_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scene_event_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scene_view_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scene_menu_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scene_renderer_test.cpp
  LIBS engine)

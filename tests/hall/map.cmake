klondike_add_hall_test(hall_map_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/map/MainMapLayerTest.cpp JVM)
klondike_add_hall_test(hall_hand_over_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/map/HandOverTest.cpp JVM)
# The safe insets are read once per process, so the cutout screen has a program of its own.
klondike_add_hall_test(hall_cutout_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/map/CutoutTest.cpp JVM)

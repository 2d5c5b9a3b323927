klondike_add_hall_test(hall_bars_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/map/BarsTest.cpp)
# The save-and-exit flag lives for the whole process, so the quit dialog has a program of its own.
klondike_add_hall_test(hall_quit_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogs/QuitLayerTest.cpp JVM)
klondike_add_hall_test(hall_reward_slot_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogs/RewardSlotTest.cpp)

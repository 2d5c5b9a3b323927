# The hall's shop, settings and statistics dialogs.
klondike_add_hall_test(hall_statistics_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogs/AchievementLayerTest.cpp)
klondike_add_test(hall_settings_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogs/SettingsLayerTest.cpp
  LIBS hall_test_fixture platform_test_support JVM)
klondike_add_test(hall_shop_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogs/ShopLayerTest.cpp
  LIBS hall_test_fixture platform_test_support JVM)
# The host's safe-area insets are asked once per process.
klondike_add_hall_test(hall_shop_cutout_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogs/ShopCutoutTest.cpp JVM)

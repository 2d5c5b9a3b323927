pkg_check_modules(APP_TEST_SNDFILE REQUIRED IMPORTED_TARGET sndfile)
klondike_add_test(app_sound_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sound/SoundEngineTest.cpp
  LIBS app PkgConfig::APP_TEST_SNDFILE klondike_tone_file
  JVM)

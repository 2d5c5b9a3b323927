klondike_add_test(engine_audio_sound SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio_sound_test.cpp LIBS engine PkgConfig::SNDFILE)
klondike_add_test(engine_audio_effects SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio_effects_test.cpp LIBS engine)
klondike_add_test(engine_audio_edit_box SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio_edit_box_test.cpp LIBS engine)

klondike_add_bench(engine_audio_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_audio_bench.cpp LIBS engine PkgConfig::SNDFILE)

klondike_add_bench(engine_media_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_media_bench.cpp LIBS engine PkgConfig::WEBP PkgConfig::PIXMAN)

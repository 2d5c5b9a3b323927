# The sounds: effects as 16-bit mono WAV, music as stereo MP3 loops, synthesised by our own tool
# through libsndfile. Without an MPEG encoder the music could not be written, so configure stops.
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)

include(CheckCSourceRuns)
set(CMAKE_REQUIRED_LIBRARIES PkgConfig::SNDFILE)
check_c_source_runs([=[
#include <sndfile.h>
int main(void) {
    SF_INFO info = {0};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    return sf_format_check(&info) ? 0 : 1;
}]=] KLONDIKE_SNDFILE_WRITES_MP3)
unset(CMAKE_REQUIRED_LIBRARIES)
if(NOT KLONDIKE_SNDFILE_WRITES_MP3)
  message(FATAL_ERROR "libsndfile cannot write MPEG layer III here: the music needs libsndfile1 "
                      "built with LAME (Debian's libsndfile1 with libmp3lame0)")
endif()

add_executable(synth_sounds ${CMAKE_CURRENT_LIST_DIR}/tools/synth_sounds.cpp)
target_link_libraries(synth_sounds PRIVATE PkgConfig::SNDFILE)

set(sound_folder ${KLONDIKE_RESOURCES_DIR}/Sound)
set(sound_outputs)
foreach(effect button deal turn win fail)
  list(APPEND sound_outputs ${sound_folder}/${effect}.wav)
endforeach()
add_custom_command(
  OUTPUT ${sound_outputs}
  COMMAND synth_sounds effects ${KLONDIKE_RESOURCES_DIR}
  DEPENDS synth_sounds
  COMMENT "Synthesising the sound effects")
foreach(track main game)
  add_custom_command(
    OUTPUT ${sound_folder}/${track}.mp3
    COMMAND synth_sounds music ${track} ${KLONDIKE_RESOURCES_DIR}
    DEPENDS synth_sounds
    COMMENT "Synthesising the ${track} music")
  list(APPEND sound_outputs ${sound_folder}/${track}.mp3)
endforeach()
set_property(GLOBAL APPEND PROPERTY KLONDIKE_ASSET_OUTPUTS ${sound_outputs})

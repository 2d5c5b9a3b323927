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

set(sound_stamps ${CMAKE_BINARY_DIR}/assets/stamps)
add_custom_command(
  OUTPUT ${sound_stamps}/sound_effects.stamp
  COMMAND synth_sounds effects ${KLONDIKE_RESOURCES_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${sound_stamps}/sound_effects.stamp
  DEPENDS synth_sounds
  COMMENT "Synthesising the sound effects")
set(sound_outputs ${sound_stamps}/sound_effects.stamp)
foreach(track main game)
  add_custom_command(
    OUTPUT ${sound_stamps}/music_${track}.stamp
    COMMAND synth_sounds music ${track} ${KLONDIKE_RESOURCES_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${sound_stamps}/music_${track}.stamp
    DEPENDS synth_sounds
    COMMENT "Synthesising the ${track} music")
  list(APPEND sound_outputs ${sound_stamps}/music_${track}.stamp)
endforeach()
set_property(GLOBAL APPEND PROPERTY KLONDIKE_ASSET_OUTPUTS ${sound_outputs})

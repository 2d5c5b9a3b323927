# The desktop host program run as a person runs it, headless, on the generated assets. SDL and
# the sound drivers keep memory to the end of the process, so leaks are not checked in it.
pkg_check_modules(SDL2_TEST REQUIRED IMPORTED_TARGET sdl2)
klondike_add_test(host_desktop_test SOURCES desktop/HostEndToEndTest.cpp desktop/ScriptTest.cpp desktop/SdlInputTest.cpp
                  ${CMAKE_SOURCE_DIR}/host/desktop/Script.cpp ${CMAKE_SOURCE_DIR}/host/desktop/SdlInput.cpp
                  LIBS engine PkgConfig::SDL2_TEST)
target_include_directories(host_desktop_test PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(host_desktop_test PRIVATE
    KLONDIKE_HOST_PROGRAM="$<TARGET_FILE:klondike_host>"
    KLONDIKE_TOUR_SCRIPT="${CMAKE_SOURCE_DIR}/host/desktop/scripts/tour.txt")
add_dependencies(host_desktop_test klondike_host)
set_tests_properties(host_desktop_test PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The same run in a window on a virtual X display, clicked by a real X pointer.
add_test(NAME host_desktop_window_test
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/desktop/window_run.sh $<TARGET_FILE:klondike_host>
          ${CMAKE_CURRENT_BINARY_DIR}/window-run ${KLONDIKE_RESOURCES_DIR}/Sound/button.wav)
set_tests_properties(host_desktop_window_test PROPERTIES
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0"
  PASS_REGULAR_EXPRESSION "won through the window"
  TIMEOUT 240)

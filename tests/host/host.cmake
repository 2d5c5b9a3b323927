klondike_add_test(host_native_entry_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/native_entry_test.cpp
  LIBS engine
  JVM)

# The application's way in: a java process loads the shared core library with System.load and
# binds an exported entry point.
add_test(NAME host_core_library_loads
  COMMAND ${KLONDIKE_JAVA_EXECUTABLE} -Xcheck:jni -Djava.awt.headless=true
          -cp ${KLONDIKE_TEST_JAVA_CLASSES_DIR}:${KLONDIKE_JAVA_CLASSES_DIR}
          testsupport.LoadCore $<TARGET_FILE:klondike>)
set(core_load_env "${KLONDIKE_JVM_ASAN_OPTIONS}")
if(KLONDIKE_SANITIZE)
  # The sanitizer runtime must come first in a process whose launcher was built without it.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND core_load_env "LD_PRELOAD=${asan_runtime}")
endif()
set_tests_properties(host_core_library_loads PROPERTIES
  ENVIRONMENT "${core_load_env}"
  PASS_REGULAR_EXPRESSION "core library loaded"
  FAIL_REGULAR_EXPRESSION "${KLONDIKE_CHECKED_JNI_WARNINGS}|failed to load|unexpected text"
  TIMEOUT 120)

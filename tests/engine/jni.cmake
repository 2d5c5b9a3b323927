klondike_add_test(engine_jni_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/jni_helper_test.cpp
  LIBS engine
  JVM)

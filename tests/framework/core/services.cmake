klondike_add_test(framework_core_event_center_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/QLEventCenterTest.cpp
  LIBS quillo2d_core engine)
# Its own process, so that the first calls of sharedInstance are the concurrent ones.
klondike_add_test(framework_core_event_center_threads_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/QLEventCenterThreadsTest.cpp
  LIBS quillo2d_core engine)
# The same test under the thread sanitizer, with the few sources it exercises compiled in, since
# the thread sanitizer cannot share a process with the address sanitizer of the other build.
if(NOT KLONDIKE_SANITIZE)
  klondike_add_test(framework_core_event_center_threads_tsan_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/QLEventCenterThreadsTest.cpp
            ${CMAKE_SOURCE_DIR}/engine/base/Ref.cpp
            ${CMAKE_SOURCE_DIR}/engine/base/AutoreleasePool.cpp
            ${CMAKE_SOURCE_DIR}/engine/base/Log.cpp
            ${CMAKE_SOURCE_DIR}/framework/core/QLEvent.cpp
            ${CMAKE_SOURCE_DIR}/framework/core/QLEventListener.cpp
            ${CMAKE_SOURCE_DIR}/framework/core/QLEventListenerHandler.cpp
            ${CMAKE_SOURCE_DIR}/framework/core/QLEventCenter.cpp
    LIBS Threads::Threads)
  target_compile_options(framework_core_event_center_threads_tsan_test PRIVATE -fsanitize=thread -O1 -g)
  target_link_options(framework_core_event_center_threads_tsan_test PRIVATE -fsanitize=thread)
  set_property(TEST framework_core_event_center_threads_tsan_test APPEND PROPERTY ENVIRONMENT
      "TSAN_OPTIONS=halt_on_error=1")
endif()

klondike_add_test(framework_core_date_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/QLDateTest.cpp ${CMAKE_CURRENT_LIST_DIR}/QLVersionTest.cpp
  LIBS quillo2d_core engine)

klondike_add_test(framework_core_date_boot_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/QLDateBootTest.cpp
  LIBS quillo2d_core engine JVM)
# The same program in a JVM whose class path lacks the Java side.
add_test(NAME framework_core_date_boot_missing_class_test
  COMMAND framework_core_date_boot_test --gtest_filter=QLDateBootMissingClass.*)
set_tests_properties(framework_core_date_boot_missing_class_test PROPERTIES TIMEOUT 300
  ENVIRONMENT "KLONDIKE_JAVA_CLASSES=${CMAKE_CURRENT_BINARY_DIR}/no-java-classes;${KLONDIKE_JVM_ASAN_OPTIONS}"
  FAIL_REGULAR_EXPRESSION "${KLONDIKE_CHECKED_JNI_WARNINGS}")

klondike_add_test(framework_core_date_online_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/QLDateOnlineTest.cpp ${CMAKE_CURRENT_LIST_DIR}/QLHttpRequestTest.cpp
  LIBS quillo2d_core engine klondike_loopback_http JVM)

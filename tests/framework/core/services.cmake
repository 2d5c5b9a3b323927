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

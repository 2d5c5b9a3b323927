add_library(klondike_loopback_http STATIC ${CMAKE_CURRENT_LIST_DIR}/LoopbackHttpServer.cpp)
target_link_libraries(klondike_loopback_http PUBLIC engine Threads::Threads)
target_include_directories(klondike_loopback_http PUBLIC ${CMAKE_SOURCE_DIR}/tests)

klondike_add_test(engine_net_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HttpClientTest.cpp
  LIBS engine klondike_loopback_http)

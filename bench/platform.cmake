klondike_add_bench(platform_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform_bench.cpp
  LIBS platform_test_support klondike_test_support platform)
add_dependencies(platform_bench host_java_classes test_java_classes)
target_include_directories(platform_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)

klondike_add_test(framework_core_values_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/QLNumberTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/QLStringTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/QLDataTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/QLRandomTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/QLContainersTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/QLRangeTest.cpp
  LIBS quillo2d_core engine)

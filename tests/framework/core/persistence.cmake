klondike_add_test(core_persistence_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/QLEncryptRC4Test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLJsonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLPlistHelperTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLKeyedArchiverTest.cpp
  LIBS quillo2d_core engine)

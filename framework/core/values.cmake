target_sources(quillo2d_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QLArray.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLDictionary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLDictionaryInt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLNull.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLNumber.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLRandom.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLRange.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLRect.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLSize.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLString.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLTextPair.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLTypedValue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLVec2.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLVec3.cpp
)

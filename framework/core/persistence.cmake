# Property lists, JSON and the keyed archives. RapidJSON is header-only.
target_sources(quillo2d_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QLEncryptRC4.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLJsonDocument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLJsonObject.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLJsonWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLJsonReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLJson.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLPlistHelper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLCoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLKeyedArchiver.cpp
)

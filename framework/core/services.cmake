# The event centre, dates and clocks, versions, online server time and the web request.
target_sources(quillo2d_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QLEvent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLEventListener.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLEventListenerHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLEventCenter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLDate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLDateTimer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLDateBoot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLDateBoot_Android.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLVersion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLHttpRequest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLDateListener.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLDateListenerHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLDateOnline.cpp
)

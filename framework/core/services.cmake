# The event centre, dates and clocks, versions, online server time and the web request.
target_sources(quillo2d_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QLEvent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLEventListener.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLEventListenerHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLEventCenter.cpp
)

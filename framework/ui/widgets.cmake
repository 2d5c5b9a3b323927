# The dialog base, the clip and scroll layers, the table view and scroll menu, the paged map
# and the page scroller.
target_sources(quillo2d_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QLActionCommon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLAlertBase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLClipLayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLMapLayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLMapPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLScrollClock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLScrollLayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLScrollMenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLScrollPageLayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLTableLayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLTableLayerCell.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLTouchListener.cpp
)

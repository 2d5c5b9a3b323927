# Screen fitting, per-screen values, languages and the native helpers.
target_sources(quillo2d_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QLAppHelper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLDefNumber.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLDefValue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLDeviceHelper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLEngineBridge.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLFileHelper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLLanguageFit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLLanguageManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLLocalizedFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLLocalizedString.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLResNumber.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLResSlot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLResValue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLResolution.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLResolutionManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLSystemAlert.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLSystemMessage.cpp
)

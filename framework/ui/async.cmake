# Asynchronous image and texture loading, the sprite-frame label and the canned actions.
target_sources(quillo2d_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QLActions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLImageHelper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLLabelSpriteFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QLTextureHelper.cpp
)

# The pictures: the two big sprite sheets in texture containers, the loose pictures with the
# effect sheets, the map pages, the logo and the edit-box ground. Each definition draws in steps
# of its own, so the definitions draw side by side.
set(art_gen ${CMAKE_CURRENT_LIST_DIR}/gen)
set(art_work ${CMAKE_BINARY_DIR}/assets/art)
set(art_drawing ${art_gen}/art_canvas.py ${art_gen}/art_motifs.py ${art_gen}/art_frames.py ${art_gen}/art_plist.py
    ${art_gen}/art_sheet.py)

add_executable(art_container ${CMAKE_CURRENT_LIST_DIR}/tools/art_container.cpp)
target_link_libraries(art_container PRIVATE engine)

# What one definition's picture step writes, under that definition's folder.
set(art_pictures
    GameLayer/Webp/BG.webp GameLayer/Webp/LOSE_BG.webp GameLayer/Webp/LOSE_BG2.webp GameLayer/Webp/WIN_BG.webp
    GameLayer/Webp/PROP_LIGHT.webp HallLayer/Webp/SHOP_LIGHT.webp HallLayer/Webp/BOTTOM_BG.webp
    HallLayer/Webp/ACHIEVEMENT_TITLE1.webp
    GameLayer/Animations/CollectCardEffect/CollectCardEffect/CollectCardEffect_Lizi1.png
    GameLayer/Animations/MagicEffect/MagicEffect/MagicEffect_Lizi1.png
    GameLayer/Animations/WinEffect/WinEffect/WinEffect_Lizi1.png
    Animation/LevelpointEffect/LevelpointEffect/LevelpointEffect_Lizi1.png
    Animation/LevelpointEffect/LevelpointEffect/LevelpointEffect_Lizi2.png
    Animation/MapAwardEffect/MapAwardEffect/MapAwardEffect_Lizi2.png)
foreach(sheet GameLayer/Animations/CollectCardEffect/CollectCardEffect0 GameLayer/Animations/MagicEffect/MagicEffect0
        Animation/LevelpointEffect/LevelpointEffect0 Animation/MapAwardEffect/MapAwardEffect0
        Animation/ShopVideoRewardEffect/ShopVideoRewardEffect0)
  list(APPEND art_pictures ${sheet}.plist ${sheet}.png)
endforeach()

set(art_outputs)
foreach(definition 480P 720P 1080P)
  foreach(sheet GameLayer HallLayer)
    set(sheet_base ${definition}/${sheet}/Plist/${sheet})
    set(texture_png ${art_work}/${definition}/${sheet}.png)
    add_custom_command(
      OUTPUT ${KLONDIKE_RESOURCES_DIR}/${sheet_base}.plist ${texture_png}
      COMMAND ${KLONDIKE_PYTHON} ${art_gen}/art_sheet.py ${sheet} ${definition} ${KLONDIKE_RESOURCES_DIR}
              ${texture_png}
      DEPENDS ${art_drawing}
      COMMENT "Drawing the ${sheet} sheet at ${definition}")
    add_custom_command(
      OUTPUT ${KLONDIKE_RESOURCES_DIR}/${sheet_base}.pvr.ccz
      COMMAND art_container ${texture_png} ${KLONDIKE_RESOURCES_DIR} ${sheet_base}.pvr.ccz
      DEPENDS art_container ${texture_png}
      COMMENT "Packing the ${sheet} texture at ${definition}")
    list(APPEND art_outputs ${KLONDIKE_RESOURCES_DIR}/${sheet_base}.plist
         ${KLONDIKE_RESOURCES_DIR}/${sheet_base}.pvr.ccz)
  endforeach()

  set(picture_files)
  foreach(picture IN LISTS art_pictures)
    list(APPEND picture_files ${KLONDIKE_RESOURCES_DIR}/${definition}/${picture})
  endforeach()
  add_custom_command(
    OUTPUT ${picture_files}
    COMMAND ${KLONDIKE_PYTHON} ${art_gen}/art_pictures.py ${definition} ${KLONDIKE_RESOURCES_DIR}
    DEPENDS ${art_gen}/art_pictures.py ${art_drawing}
    COMMENT "Drawing the loose and effect pictures at ${definition}")
  list(APPEND art_outputs ${picture_files})

  # Ten pages a step, one step per ground theme.
  foreach(first 0 10 20 30 40)
    math(EXPR last "${first} + 9")
    set(page_files)
    foreach(page RANGE ${first} ${last})
      string(LENGTH "${page}" digits)
      if(digits EQUAL 1)
        set(page "0${page}")
      endif()
      list(APPEND page_files ${KLONDIKE_RESOURCES_DIR}/${definition}/Map/Pages/MapPage${page}.webp)
    endforeach()
    add_custom_command(
      OUTPUT ${page_files}
      COMMAND ${KLONDIKE_PYTHON} ${art_gen}/art_map.py ${definition} ${first} ${last} ${KLONDIKE_RESOURCES_DIR}
      DEPENDS ${art_gen}/art_map.py ${art_gen}/art_canvas.py
      COMMENT "Drawing map pages ${first} to ${last} at ${definition}")
    list(APPEND art_outputs ${page_files})
  endforeach()
endforeach()

add_custom_command(
  OUTPUT ${KLONDIKE_RESOURCES_DIR}/Logo/Logo.png ${KLONDIKE_RESOURCES_DIR}/editBg.png
  COMMAND ${KLONDIKE_PYTHON} ${art_gen}/art_pictures.py root ${KLONDIKE_RESOURCES_DIR}
  DEPENDS ${art_gen}/art_pictures.py ${art_drawing}
  COMMENT "Drawing the logo and the edit-box ground")
list(APPEND art_outputs ${KLONDIKE_RESOURCES_DIR}/Logo/Logo.png ${KLONDIKE_RESOURCES_DIR}/editBg.png)

set_property(GLOBAL APPEND PROPERTY KLONDIKE_ASSET_OUTPUTS ${art_outputs})

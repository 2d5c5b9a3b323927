# The resource folder's data: string tables, fonts, the map's points and layer description, and
# the effect data (armatures, the win skeleton with its atlas per definition, particles). Each
# step names every file it writes, so a file removed from the folder is made again.
set(data_gen ${CMAKE_CURRENT_LIST_DIR}/gen)
set(data_plist_writer ${data_gen}/data_plist.py)
set(strings_source ${CMAKE_CURRENT_LIST_DIR}/text/strings.json)
set(res ${KLONDIKE_RESOURCES_DIR})

# The tables' files follow from the text source, so configure reads it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${strings_source})
file(READ ${strings_source} strings_json)
set(text_outputs)
foreach(group tables plainOnly)
  string(JSON table_count LENGTH "${strings_json}" ${group})
  math(EXPR last_table "${table_count} - 1")
  foreach(i RANGE ${last_table})
    string(JSON table MEMBER "${strings_json}" ${group} ${i})
    list(APPEND text_outputs ${res}/${table}.plist)
    if(group STREQUAL "tables")
      list(APPEND text_outputs ${res}/${table}-En.plist ${res}/${table}-Zh.plist ${res}/${table}-Zht.plist)
    endif()
  endforeach()
endforeach()
add_custom_command(
  OUTPUT ${text_outputs}
  COMMAND ${KLONDIKE_PYTHON} ${data_gen}/texts.py ${strings_source} ${res}
  DEPENDS ${data_gen}/texts.py ${data_plist_writer} ${strings_source}
  COMMENT "Writing the string tables")

set(font_outputs ${res}/Fonts/NotoSans-SemiCondensedBold.ttf ${res}/Fonts/SourceHanSansCN-Regular1.ttf
    ${res}/Fonts/GenJyuuGothicX-Bold.ttf)
add_custom_command(
  OUTPUT ${font_outputs}
  COMMAND ${KLONDIKE_PYTHON} ${data_gen}/fonts.py ${strings_source} ${res}
  DEPENDS ${data_gen}/fonts.py ${strings_source}
          /usr/share/fonts/truetype/noto/NotoSans-SemiCondensedBold.ttf
          /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
          /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
  COMMENT "Subsetting the fonts")

set(map_outputs ${res}/Config/MapPages/0.json ${res}/Config/MapPages/1.json ${res}/Config/MapPages/info.json
    ${res}/Map/MainMap.plist)
add_custom_command(
  OUTPUT ${map_outputs}
  COMMAND ${KLONDIKE_PYTHON} ${data_gen}/mapdata.py ${res}
  DEPENDS ${data_gen}/mapdata.py ${data_plist_writer}
  COMMENT "Writing the map points and layer")

set(effect_outputs ${res}/Promotion-GooglePlay.json ${res}/GameLayer/Animations/WinEffect/WinEffect.json)
foreach(armature GameLayer/Animations/CollectCardEffect/CollectCardEffect GameLayer/Animations/MagicEffect/MagicEffect
        Animation/LevelpointEffect/LevelpointEffect Animation/MapAwardEffect/MapAwardEffect
        Animation/ShopVideoRewardEffect/ShopVideoRewardEffect)
  list(APPEND effect_outputs ${res}/${armature}.ExportJson)
endforeach()
foreach(effect CollectCardEffect MagicEffect WinEffect)
  list(APPEND effect_outputs ${res}/GameLayer/Animations/${effect}/${effect}/${effect}_Lizi1.plist)
endforeach()
add_custom_command(
  OUTPUT ${effect_outputs}
  COMMAND ${KLONDIKE_PYTHON} ${data_gen}/effects.py data ${res}
  DEPENDS ${data_gen}/effects.py ${data_plist_writer}
  COMMENT "Writing the effect data")
set(data_outputs ${text_outputs} ${font_outputs} ${map_outputs} ${effect_outputs})

foreach(definition 480P 720P 1080P)
  set(atlas_folder ${res}/${definition}/GameLayer/Animations/WinEffect)
  add_custom_command(
    OUTPUT ${atlas_folder}/WinEffect.atlas ${atlas_folder}/WinEffect.png
    COMMAND ${KLONDIKE_PYTHON} ${data_gen}/effects.py atlas ${definition} ${res}
    DEPENDS ${data_gen}/effects.py ${data_gen}/win_art.py ${data_plist_writer}
    COMMENT "Drawing the win skeleton's atlas at ${definition}")
  list(APPEND data_outputs ${atlas_folder}/WinEffect.atlas ${atlas_folder}/WinEffect.png)
endforeach()

set_property(GLOBAL APPEND PROPERTY KLONDIKE_ASSET_OUTPUTS ${data_outputs})

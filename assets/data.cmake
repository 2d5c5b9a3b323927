# The resource folder's data: string tables, fonts, the map's points and layer description, and
# the effect data (armatures, the win skeleton with its atlas per definition, particles).
set(data_gen ${CMAKE_CURRENT_LIST_DIR}/gen)
set(data_stamps ${CMAKE_BINARY_DIR}/assets/stamps)
file(MAKE_DIRECTORY ${data_stamps})
set(data_plist_writer ${data_gen}/data_plist.py)
set(strings_source ${CMAKE_CURRENT_LIST_DIR}/text/strings.json)

add_custom_command(
  OUTPUT ${data_stamps}/texts.stamp
  COMMAND ${KLONDIKE_PYTHON} ${data_gen}/texts.py ${strings_source} ${KLONDIKE_RESOURCES_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${data_stamps}/texts.stamp
  DEPENDS ${data_gen}/texts.py ${data_plist_writer} ${strings_source}
  COMMENT "Writing the string tables")

add_custom_command(
  OUTPUT ${data_stamps}/fonts.stamp
  COMMAND ${KLONDIKE_PYTHON} ${data_gen}/fonts.py ${strings_source} ${KLONDIKE_RESOURCES_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${data_stamps}/fonts.stamp
  DEPENDS ${data_gen}/fonts.py ${strings_source}
          /usr/share/fonts/truetype/noto/NotoSans-SemiCondensedBold.ttf
          /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
          /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
  COMMENT "Subsetting the fonts")

add_custom_command(
  OUTPUT ${data_stamps}/mapdata.stamp
  COMMAND ${KLONDIKE_PYTHON} ${data_gen}/mapdata.py ${KLONDIKE_RESOURCES_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${data_stamps}/mapdata.stamp
  DEPENDS ${data_gen}/mapdata.py ${data_plist_writer}
  COMMENT "Writing the map points and layer")

add_custom_command(
  OUTPUT ${data_stamps}/effects.stamp
  COMMAND ${KLONDIKE_PYTHON} ${data_gen}/effects.py data ${KLONDIKE_RESOURCES_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${data_stamps}/effects.stamp
  DEPENDS ${data_gen}/effects.py ${data_plist_writer}
  COMMENT "Writing the effect data")
set(data_outputs ${data_stamps}/texts.stamp ${data_stamps}/fonts.stamp ${data_stamps}/mapdata.stamp
    ${data_stamps}/effects.stamp)

foreach(definition 480P 720P 1080P)
  add_custom_command(
    OUTPUT ${data_stamps}/win_atlas_${definition}.stamp
    COMMAND ${KLONDIKE_PYTHON} ${data_gen}/effects.py atlas ${definition} ${KLONDIKE_RESOURCES_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${data_stamps}/win_atlas_${definition}.stamp
    DEPENDS ${data_gen}/effects.py ${data_gen}/win_art.py ${data_plist_writer}
    COMMENT "Drawing the win skeleton's atlas at ${definition}")
  add_custom_command(
    OUTPUT ${data_stamps}/effect_art_${definition}.stamp
    COMMAND ${KLONDIKE_PYTHON} ${data_gen}/effect_art.py ${definition} ${KLONDIKE_RESOURCES_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${data_stamps}/effect_art_${definition}.stamp
    DEPENDS ${data_gen}/effect_art.py ${data_plist_writer}
    COMMENT "Drawing the effect sheets and pictures at ${definition}")
  list(APPEND data_outputs ${data_stamps}/win_atlas_${definition}.stamp ${data_stamps}/effect_art_${definition}.stamp)
endforeach()

set_property(GLOBAL APPEND PROPERTY KLONDIKE_ASSET_OUTPUTS ${data_outputs})

# The pictures: the two big sprite sheets in texture containers, the loose pictures, the map
# pages, the effect sheets, the logo and the edit-box ground. Each definition draws in steps of
# its own, so the definitions draw side by side.
set(art_gen ${CMAKE_CURRENT_LIST_DIR}/gen)
set(art_work ${CMAKE_BINARY_DIR}/assets/art)
file(GLOB art_scripts CONFIGURE_DEPENDS ${art_gen}/art_*.py)

add_executable(art_container ${CMAKE_CURRENT_LIST_DIR}/tools/art_container.cpp)
target_link_libraries(art_container PRIVATE engine)

set(art_outputs)
foreach(definition 480P 720P 1080P)
  foreach(sheet GameLayer HallLayer)
    set(sheet_base ${definition}/${sheet}/Plist/${sheet})
    set(texture_png ${art_work}/${definition}/${sheet}.png)
    add_custom_command(
      OUTPUT ${KLONDIKE_RESOURCES_DIR}/${sheet_base}.plist ${texture_png}
      COMMAND ${KLONDIKE_PYTHON} ${art_gen}/art_sheet.py ${sheet} ${definition} ${KLONDIKE_RESOURCES_DIR}
              ${texture_png}
      DEPENDS ${art_scripts}
      COMMENT "Drawing the ${sheet} sheet at ${definition}")
    add_custom_command(
      OUTPUT ${KLONDIKE_RESOURCES_DIR}/${sheet_base}.pvr.ccz
      COMMAND art_container ${texture_png} ${KLONDIKE_RESOURCES_DIR} ${sheet_base}.pvr.ccz
      DEPENDS art_container ${texture_png}
      COMMENT "Packing the ${sheet} texture at ${definition}")
    list(APPEND art_outputs ${KLONDIKE_RESOURCES_DIR}/${sheet_base}.plist
         ${KLONDIKE_RESOURCES_DIR}/${sheet_base}.pvr.ccz)
  endforeach()
endforeach()

set_property(GLOBAL APPEND PROPERTY KLONDIKE_ASSET_OUTPUTS ${art_outputs})

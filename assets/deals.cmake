# The stored deals of the first levels: the finder is run by hand and its result committed as
# assets/levels/stored_deals.txt; the checker it shares with the tests keeps both honest.
add_library(assets_deal_check STATIC ${CMAKE_CURRENT_LIST_DIR}/tools/DealCheck.cpp)
target_link_libraries(assets_deal_check PUBLIC game_rules)

add_executable(find_deals ${CMAKE_CURRENT_LIST_DIR}/tools/find_deals.cpp)
target_link_libraries(find_deals PRIVATE assets_deal_check)

# The configuration: every level saved as the deal editor saves it, the product catalogue, and
# both packed by the configuration loader itself into Config/.
add_executable(pack_config ${CMAKE_CURRENT_LIST_DIR}/tools/pack_config.cpp)
target_link_libraries(pack_config PRIVATE app assets_deal_check)
set(config_outputs ${KLONDIKE_RESOURCES_DIR}/Config/Config.bin ${KLONDIKE_RESOURCES_DIR}/ConfigDev/IAP/Product.plist)
foreach(pack RANGE 1 30)
  list(APPEND config_outputs ${KLONDIKE_RESOURCES_DIR}/Config/Levels/LevelPack${pack}.bin)
endforeach()
foreach(level RANGE 1 1500)
  list(APPEND config_outputs ${KLONDIKE_RESOURCES_DIR}/ConfigDev/Levels/Level_${level}.json)
endforeach()
add_custom_command(
  OUTPUT ${config_outputs}
  COMMAND pack_config ${CMAKE_CURRENT_LIST_DIR}/levels/stored_deals.txt ${CMAKE_CURRENT_LIST_DIR}/config/Product.plist
          ${CMAKE_BINARY_DIR}/assets/config-staging ${CMAKE_BINARY_DIR}/assets/config-scratch ${KLONDIKE_RESOURCES_DIR}
  DEPENDS pack_config ${CMAKE_CURRENT_LIST_DIR}/levels/stored_deals.txt ${CMAKE_CURRENT_LIST_DIR}/config/Product.plist
  COMMENT "Packing the configuration and the levels")
set_property(GLOBAL APPEND PROPERTY KLONDIKE_ASSET_OUTPUTS ${config_outputs})

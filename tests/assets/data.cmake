klondike_add_asset_test(assets_texts_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextsTest.cpp LIBS quillo2d_ui)
klondike_add_asset_test(assets_map_data_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapDataTest.cpp LIBS engine)
klondike_add_asset_test(assets_sounds_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/SoundsTest.cpp LIBS engine)
klondike_add_asset_test(assets_stored_deals_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/StoredDealsTest.cpp
    LIBS assets_deal_check)
klondike_add_asset_test(assets_config_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ConfigTest.cpp LIBS app assets_deal_check)
klondike_add_asset_test(assets_reproducible_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ReproducibleTest.cpp LIBS engine)
target_compile_definitions(assets_reproducible_test PRIVATE KLONDIKE_PACK_CONFIG="$<TARGET_FILE:pack_config>")

# The stored deals of the first levels: the finder is run by hand and its result committed as
# assets/levels/stored_deals.txt; the checker it shares with the tests keeps both honest.
add_library(assets_deal_check STATIC ${CMAKE_CURRENT_LIST_DIR}/tools/DealCheck.cpp)
target_link_libraries(assets_deal_check PUBLIC game_rules)

add_executable(find_deals ${CMAKE_CURRENT_LIST_DIR}/tools/find_deals.cpp)
target_link_libraries(find_deals PRIVATE assets_deal_check)

klondike_add_test(game_rules_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RulesFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CardsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PilesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableControllerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RandomGamesTest.cpp
  LIBS game_rules)
klondike_add_test(game_rules_deal_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RulesFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DealTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DrawTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HintsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PropsTest.cpp
  LIBS game_rules)

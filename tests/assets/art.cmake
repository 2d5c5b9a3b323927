klondike_add_asset_test(assets_art_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ArtSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ArtSheetsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ArtPicturesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ArtReviewTest.cpp
  LIBS engine)
target_compile_definitions(assets_art_test PRIVATE
    KLONDIKE_RESOURCES_DIR="${KLONDIKE_RESOURCES_DIR}"
    KLONDIKE_REVIEW_DIR="${CMAKE_BINARY_DIR}/assets/review")

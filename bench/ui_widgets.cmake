klondike_add_bench(ui_widgets_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_widgets_bench.cpp LIBS quillo2d_ui)

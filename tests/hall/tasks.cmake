klondike_add_hall_test(hall_tasks_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tasks/LaunchTasksTest.cpp JVM)

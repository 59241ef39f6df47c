karv_add_backend_test(app_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProgramTest.h ${CMAKE_CURRENT_LIST_DIR}/EndToEndTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/EventGamesTest.cpp
  LIBS karv_app LABELS unit)

# The program as a process, ended through its Exit buttons: the probe runs it
# as main() does, with a timer in place of the operator.
add_executable(karvellon_exit_probe ${CMAKE_CURRENT_LIST_DIR}/ExitProbe.cpp)
target_link_libraries(karvellon_exit_probe PRIVATE karv_app Qt6::Test karv_warnings)
karv_add_test(program_exit_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProgramExitTest.cpp
  LIBS karv_demo LABELS unit)
target_compile_definitions(program_exit_tests PRIVATE KARVELLON_EXIT_PROBE="$<TARGET_FILE:karvellon_exit_probe>")
add_dependencies(program_exit_tests karvellon_exit_probe)

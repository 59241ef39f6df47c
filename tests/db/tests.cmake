# The league database: the demo league on every backend, and the support that
# lets any database-facing test run on SQLite and on the PostgreSQL test server.

add_library(karv_testbackends STATIC ${CMAKE_CURRENT_LIST_DIR}/../support/Backends.h
                                     ${CMAKE_CURRENT_LIST_DIR}/../support/Backends.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/LeagueDump.h ${CMAKE_CURRENT_LIST_DIR}/LeagueDump.cpp)
target_include_directories(karv_testbackends PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(karv_testbackends PUBLIC karv_demo karv_platform GTest::gtest PRIVATE karv_warnings)

# A test program whose suites are parameterised by backend: its SQLite
# instances get the given labels, its PostgreSQL ones (".../PostgreSQL") the
# label "postgres", so `ctest -LE postgres` runs without a server and
# `ctest -L postgres` runs only those against it.
function(karv_add_backend_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../support/test_main.cpp)
  target_link_libraries(${name} PRIVATE karv_testbackends karv_testsupport ${T_LIBS} GTest::gtest karv_warnings)
  target_compile_options(${name} PRIVATE -include ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../support/QtPrinters.h)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_FILTER "-*/PostgreSQL"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${T_LABELS}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_FILTER "*/PostgreSQL"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "postgres")
endfunction()

karv_add_backend_test(db_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DemoLeagueTest.cpp ${CMAKE_CURRENT_LIST_DIR}/DemoFileTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DialectTest.cpp
  LABELS unit)

add_test(NAME make_demo_db_writes_a_league
         COMMAND make-demo-db ${CMAKE_CURRENT_BINARY_DIR}/make-demo-db-check.sqlite)
set_tests_properties(make_demo_db_writes_a_league PROPERTIES LABELS unit)

karv_add_test(lineup_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LineupFixture.h ${CMAKE_CURRENT_LIST_DIR}/LineupFixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LeagueRosterTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/EventRosterTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ReplacementTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LineupStoreTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LineupScreenTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/GameChainTest.cpp
  LIBS karv_lineups_ui karv_simulation_ui karv_selection LABELS unit)

karv_add_backend_test(lineup_backend_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventRosterBackendTest.cpp
  LIBS karv_lineups LABELS unit)

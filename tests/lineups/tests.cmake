karv_add_test(lineup_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LineupFixture.h ${CMAKE_CURRENT_LIST_DIR}/LineupFixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LeagueRosterTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ReplacementTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LineupStoreTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LineupScreenTest.cpp
  LIBS karv_lineups_ui LABELS unit)
# The whole chain through the real game screens, when they are built.
if(TARGET karv_simulation_ui)
  target_sources(lineup_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/GameChainTest.cpp)
  target_link_libraries(lineup_tests PRIVATE karv_simulation_ui)
endif()

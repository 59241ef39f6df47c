# The line-up screens. karv_lineups holds the roster loading, the
# line-up checks and the replacement of tired players, free of widgets;
# karv_lineups_ui the windows that show and edit them.
add_library(karv_lineups STATIC
  ${CMAKE_CURRENT_LIST_DIR}/SwapPlayerSlots.h ${CMAKE_CURRENT_LIST_DIR}/SwapPlayerSlots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PositionLabels.h ${CMAKE_CURRENT_LIST_DIR}/PositionLabels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineupGrid.h ${CMAKE_CURRENT_LIST_DIR}/LineupGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TiredPlayers.h ${CMAKE_CURRENT_LIST_DIR}/TiredPlayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RosterFields.h ${CMAKE_CURRENT_LIST_DIR}/RosterFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeagueRoster.h ${CMAKE_CURRENT_LIST_DIR}/LeagueRoster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventRoster.h ${CMAKE_CURRENT_LIST_DIR}/EventRoster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineupStore.h ${CMAKE_CURRENT_LIST_DIR}/LineupStore.cpp
)
target_link_libraries(karv_lineups PUBLIC karv_shared PRIVATE karv_warnings)

add_library(karv_lineups_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/FrmLineup.h ${CMAKE_CURRENT_LIST_DIR}/FrmLineup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineupWindow.h ${CMAKE_CURRENT_LIST_DIR}/LineupWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineupForms.h ${CMAKE_CURRENT_LIST_DIR}/LineupForms.cpp
)
target_link_libraries(karv_lineups_ui PUBLIC karv_lineups karv_forms PRIVATE karv_warnings)

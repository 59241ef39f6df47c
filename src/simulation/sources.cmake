# The game engine, free of widgets, and the game screens over it.

add_library(karv_engine STATIC
  simulation/GameState.h
  simulation/LineBuilder.h
  simulation/GameEngine.h simulation/GameEngine.cpp
  simulation/Driver.cpp
  simulation/BoxScore.cpp
  simulation/Introductions.cpp
  simulation/Clock.cpp
  simulation/Possession.cpp
  simulation/Rotation.cpp
  simulation/Substitution.cpp
  simulation/Reset.cpp
  simulation/PlayByPlayWriter.h simulation/PlayByPlayWriter.cpp
  simulation/PlayByPlayText.h
  # The play resolution: ball handler and turnovers, the shot, fouls, free
  # throws, blocks and rebounds, assists and plus-minus, injuries.
  simulation/RatingText.h
  simulation/RatingText.cpp
  simulation/Rolls.h
  simulation/PlayRules.h
  simulation/Turnovers.cpp
  simulation/Shot.cpp
  simulation/Fouls.cpp
  simulation/FreeThrows.cpp
  simulation/Rebounds.cpp
  simulation/Assists.cpp
  simulation/Injuries.cpp
)
# ICU's converter writes the play-by-play files in their code page.
find_package(ICU REQUIRED COMPONENTS uc)
target_link_libraries(karv_engine PUBLIC karv_shared PRIVATE ICU::uc karv_warnings)

# The end of a game, free of widgets: the player of the game, the save gate
# and its checks, the write-back of the results and the players' condition.
add_library(karv_game_end STATIC
  simulation/GameEnd.h
  simulation/SaveGate.cpp
  simulation/ResultsWriteBack.cpp
  simulation/PlayerCondition.cpp
  simulation/PlayerOfTheGame.cpp
)
target_link_libraries(karv_game_end PUBLIC karv_engine PRIVATE karv_warnings)

# The game screens: thin windows over the engine.
add_library(karv_simulation_ui STATIC
  simulation/GameForms.h
  simulation/GameScreen.h simulation/GameScreen.cpp
)
target_link_libraries(karv_simulation_ui PUBLIC karv_engine karv_game_end karv_forms PRIVATE karv_warnings)

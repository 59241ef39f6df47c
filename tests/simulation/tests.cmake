# Engine tests, and the game screens'.

karv_add_test(engine_tests
  SOURCES simulation/EngineFixture.h
          simulation/ResetTest.cpp
          simulation/PlayByPlayWriterTest.cpp
          simulation/ClockTest.cpp
          simulation/PossessionTest.cpp
          simulation/DriverTest.cpp
          simulation/IntroductionsTest.cpp
          simulation/RotationTest.cpp
          simulation/SubstitutionTest.cpp
          simulation/GameTest.cpp
          simulation/PlayFixture.h
          simulation/RatingTextTest.cpp
          simulation/TurnoverTest.cpp
          simulation/ShotTest.cpp
          simulation/FoulTest.cpp
          simulation/FreeThrowTest.cpp
          simulation/ReboundTest.cpp
          simulation/AssistTest.cpp
  LIBS karv_engine LABELS unit)

karv_add_test(game_screen_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameScreenTest.cpp
  LIBS karv_simulation_ui LABELS unit)

# Whole games against the recorded files in golden/ (KARV_WRITE_GOLDEN=1
# records them again; see the test's opening comment).
karv_add_test(golden_game_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GoldenGameTest.cpp
  LIBS karv_engine LABELS unit)
target_compile_definitions(golden_game_tests PRIVATE KARV_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")

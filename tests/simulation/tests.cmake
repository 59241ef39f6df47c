# Engine tests; the play-resolution tests are listed in resolution_tests.cmake,
# which appends them to KARV_ENGINE_RESOLUTION_TESTS.
set(KARV_ENGINE_RESOLUTION_TESTS "")
include(${CMAKE_CURRENT_LIST_DIR}/resolution_tests.cmake OPTIONAL)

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
          ${KARV_ENGINE_RESOLUTION_TESTS}
  LIBS karv_engine LABELS unit)

karv_add_test(game_screen_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameScreenTest.cpp
  LIBS karv_simulation_ui LABELS unit)

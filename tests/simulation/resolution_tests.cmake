# Tests of the play-resolution part of the engine.
list(APPEND KARV_ENGINE_RESOLUTION_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/PlayFixture.h
  ${CMAKE_CURRENT_LIST_DIR}/RatingTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TurnoverTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShotTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FoulTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FreeThrowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReboundTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AssistTest.cpp
)

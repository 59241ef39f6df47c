# The game engine, free of widgets. The play-resolution files are listed in
# resolution_sources.cmake, which appends them to KARV_ENGINE_RESOLUTION_SOURCES.
set(KARV_ENGINE_RESOLUTION_SOURCES "")
include(${CMAKE_CURRENT_LIST_DIR}/resolution_sources.cmake OPTIONAL)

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
  ${KARV_ENGINE_RESOLUTION_SOURCES}
)
target_link_libraries(karv_engine PUBLIC karv_shared PRIVATE karv_warnings)

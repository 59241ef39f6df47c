# The play-resolution part of the engine: ball handler and turnovers, the
# shot, fouls, free throws, blocks and rebounds, assists and plus-minus.
list(APPEND KARV_ENGINE_RESOLUTION_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RatingText.h ${CMAKE_CURRENT_LIST_DIR}/RatingText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rolls.h
  ${CMAKE_CURRENT_LIST_DIR}/PlayRules.h
  ${CMAKE_CURRENT_LIST_DIR}/Turnovers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Fouls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FreeThrows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rebounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Assists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Injuries.cpp
)

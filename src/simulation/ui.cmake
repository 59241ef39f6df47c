# The game screens: thin windows over the engine.
add_library(karv_simulation_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/GameForms.h
  ${CMAKE_CURRENT_LIST_DIR}/GameScreen.h ${CMAKE_CURRENT_LIST_DIR}/GameScreen.cpp
)
target_link_libraries(karv_simulation_ui PUBLIC karv_engine karv_forms PRIVATE karv_warnings)

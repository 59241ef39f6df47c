karv_add_test(selection_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameSelectionTest.cpp ${CMAKE_CURRENT_LIST_DIR}/StartScreenTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FormsTest.cpp
  LIBS karv_selection LABELS unit)

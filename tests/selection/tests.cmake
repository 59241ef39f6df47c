karv_add_test(selection_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameSelectionTest.cpp ${CMAKE_CURRENT_LIST_DIR}/StartScreenTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FormsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/RecordingLineup.h
          ${CMAKE_CURRENT_LIST_DIR}/StartScreenDriver.h
  LIBS karv_selection LABELS unit)

karv_add_backend_test(selection_backend_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartScreenBackendTest.cpp ${CMAKE_CURRENT_LIST_DIR}/RecordingLineup.h
          ${CMAKE_CURRENT_LIST_DIR}/../platform/RecordSetBackendTest.cpp
  LIBS karv_selection LABELS unit)

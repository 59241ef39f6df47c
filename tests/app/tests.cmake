karv_add_backend_test(app_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProgramTest.h ${CMAKE_CURRENT_LIST_DIR}/EndToEndTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SpecialEventsTest.cpp
  LIBS karv_app LABELS unit)

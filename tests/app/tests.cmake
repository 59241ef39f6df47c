karv_add_backend_test(app_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/EndToEndTest.cpp
  LIBS karv_app LABELS unit)

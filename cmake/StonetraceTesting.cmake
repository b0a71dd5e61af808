# Test registration shared by every folder's tests/.
#
#   stonetrace_unit_test(NAME sources...)    GoogleTest with its own main, no Qt application
#   stonetrace_widget_test(NAME sources...)  GoogleTest with a QApplication on Qt's offscreen
#                                            platform (testsupport/qt_test_main.cpp)
# Both link the test support room (testsupport/), which knows where testdata/ is.

function(stonetrace_unit_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE stonetrace_test_support GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

function(stonetrace_widget_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE stonetrace_qt_test_main)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
endfunction()

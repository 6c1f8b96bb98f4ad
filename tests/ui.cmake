# Window tests: the real main window, driven with QTest on the offscreen
# platform.
foreach(test tst_form1_layout tst_form1_commands tst_form1_errors tst_form1_repaint)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${test}.cpp)
    thyristor_add_qtest(${test} SOURCES ${test}.cpp form1_driver.h LIBRARIES thyristor_ui)
  endif()
endforeach()
thyristor_add_qtest(tst_screenplacement SOURCES tst_screenplacement.cpp LIBRARIES thyristor_platform_ui)

# The colour dialogs and the About window.
thyristor_add_qtest(tst_colour_dialog
  SOURCES tst_colour_dialog.cpp tst_colour_driver.h
  LIBRARIES thyristor_platform_ui)
thyristor_add_qtest(tst_about_window
  SOURCES tst_about_window.cpp
  LIBRARIES thyristor_ui)
thyristor_add_qtest(tst_colour_commands
  SOURCES tst_colour_commands.cpp tst_colour_driver.h
  LIBRARIES thyristor_ui)
thyristor_add_qtest(tst_about_commands
  SOURCES tst_about_commands.cpp
  LIBRARIES thyristor_ui)
include(${CMAKE_CURRENT_LIST_DIR}/e2e_colour.cmake)
thyristor_add_qtest(tst_comboboxex
  SOURCES tst_comboboxex.cpp
  LIBRARIES thyristor_platform_ui)

# End-to-end tests: the real program on a private Xvfb display, driven with
# xdotool and checked on screenshots. Every test function runs as a CTest
# test of its own, with its own X server, so they run side by side.
add_executable(tst_e2e
  e2e/ProgramSession.cpp e2e/ProgramSession.h
  e2e/XServer.cpp e2e/XServer.h
  e2e/tst_e2e.cpp
)
target_link_libraries(tst_e2e PRIVATE Qt6::Gui Qt6::Test)

foreach(case startsWithOneSymbol addFromThePanelAndTheMenu dragMovesTheNewest
             scaleTwoDoublesTheSymbol exitEndsTheProgram dragAfterTheMessage)
  add_test(NAME tst_e2e.${case} COMMAND tst_e2e ${case})
  set_tests_properties(tst_e2e.${case} PROPERTIES
    ENVIRONMENT "THYRISTOR_PROGRAM=$<TARGET_FILE:thyristor>;XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime"
    TIMEOUT 300)
endforeach()

# The same under a real window manager, which frames, places and maximises
# the window, on the screens people use.
add_executable(tst_desktop_e2e
  e2e/ProgramSession.cpp e2e/ProgramSession.h
  e2e/XServer.cpp e2e/XServer.h
  e2e/tst_desktop_e2e.cpp
)
target_link_libraries(tst_desktop_e2e PRIVATE Qt6::Gui Qt6::Test)

foreach(entry surfaceIsTheFramedArea:1400x1100 laptopScreenMovesTheWindow:1366x768
              tinyScreenShrinksTheWindow:800x600 titlesInTheCLocale:1400x1100
              returnPressesTheFocusedButton:1400x1100 menuBarShowsItsItemAfterAlt:1400x1100
              failingBoxIsMarked:1400x1100)
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 case)
  list(GET parts 1 screen)
  add_test(NAME tst_desktop_e2e.${case} COMMAND tst_desktop_e2e ${case})
  set_tests_properties(tst_desktop_e2e.${case} PROPERTIES
    ENVIRONMENT "THYRISTOR_PROGRAM=$<TARGET_FILE:thyristor>;XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime;THYRISTOR_TEST_SCREEN=${screen};THYRISTOR_TEST_WINDOW_MANAGER=openbox"
    TIMEOUT 300)
endforeach()

# The colour dialogs and the About window in the real program, on a private
# Xvfb display, driven with xdotool and checked on screenshots.
foreach(suite tst_colour_e2e tst_about_e2e)
  add_executable(${suite}
    ${suite}.cpp
    e2e/ProgramSession.cpp e2e/ProgramSession.h
    e2e/XServer.cpp e2e/XServer.h
  )
  target_include_directories(${suite} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${suite} PRIVATE thyristor_resources Qt6::Gui Qt6::Test)
endforeach()

foreach(case tst_colour_e2e.pickThroughTheDialog tst_about_e2e.aboutShowsTheTitlePage)
  string(REPLACE "." ";" parts ${case})
  list(GET parts 0 suite)
  list(GET parts 1 function)
  add_test(NAME ${case} COMMAND ${suite} ${function})
  set_tests_properties(${case} PROPERTIES
    ENVIRONMENT "THYRISTOR_PROGRAM=$<TARGET_FILE:thyristor>;XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime"
    TIMEOUT 300)
endforeach()

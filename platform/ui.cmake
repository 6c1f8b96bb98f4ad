# The window half: application, forms, controls and dialogs, on QtWidgets.
add_library(thyristor_platform_ui STATIC
  KeyboardMenuBarStyle.cpp KeyboardMenuBarStyle.h
  ScreenPlacement.cpp ScreenPlacement.h
  TAlignArea.cpp TAlignArea.h
  TApplication.cpp TApplication.h
  TColorDialog.cpp TColorDialog.h
  TComboBoxEx.cpp TComboBoxEx.h
  TForm.cpp TForm.h
  TImage.cpp TImage.h
  TLayoutScaling.cpp TLayoutScaling.h
  WindowFrame.cpp WindowFrame.h
)
set_target_properties(thyristor_platform_ui PROPERTIES AUTOMOC ON)
target_include_directories(thyristor_platform_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
# The frame of a window is asked of the X11 window manager before mapping.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
target_link_libraries(thyristor_platform_ui PUBLIC thyristor_platform_drawing Qt6::Widgets)
target_link_libraries(thyristor_platform_ui PRIVATE PkgConfig::XCB)

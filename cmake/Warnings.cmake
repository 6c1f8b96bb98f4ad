# The compiler warnings every target of the project is built with.
#
# THYRISTOR_WARNINGS_AS_ERRORS makes any of them fail the build;
# scripts/test.sh turns it on, so that a new warning does not go unseen.

option(THYRISTOR_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

add_compile_options(-Wall -Wextra)
if(THYRISTOR_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()


# Read by cpack before it packages: the package is meant to hold the program
# as users run it, so a build with the sanitizers is refused, and a build
# without optimisation is named.
if(CPACK_THYRISTOR_SANITIZED)
  message(FATAL_ERROR "This build has the sanitizers compiled in; package a Release build "
                      "(cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release)")
endif()
if(NOT CPACK_THYRISTOR_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  message(WARNING "Packaging a '${CPACK_THYRISTOR_BUILD_TYPE}' build without optimisation; "
                  "the package that is shipped comes from a Release build")
endif()

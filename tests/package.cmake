# The Debian package, made by cpack from this build and checked: its files,
# its dependencies and what the validators say. A build with the sanitizers
# is not for packaging.
if(NOT THYRISTOR_SANITIZE)
  add_test(NAME tst_package
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package/check-deb.sh
            ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/package ${PROJECT_VERSION})
  set_tests_properties(tst_package PROPERTIES TIMEOUT 300)
endif()

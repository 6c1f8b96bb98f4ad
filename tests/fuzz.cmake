# libFuzzer targets, built only with THYRISTOR_FUZZ (clang). Their seed
# corpora live in fuzz/corpus/<target>; scripts/fuzz.sh runs them.
if(THYRISTOR_FUZZ)
  # Tracing every comparison in the rasteriser's pixel loops took most of
  # the redraw fuzzer's time. Comparisons guide the fuzzer through parsing,
  # so the conversions keep them.
  get_target_property(rasteriser_sources thyristor_platform_drawing SOURCES)
  list(FILTER rasteriser_sources INCLUDE REGEX "\\.cpp$")
  list(FILTER rasteriser_sources EXCLUDE REGEX "SysUtils")
  list(TRANSFORM rasteriser_sources PREPEND ${PROJECT_SOURCE_DIR}/platform/)
  set_source_files_properties(${rasteriser_sources} DIRECTORY ${PROJECT_SOURCE_DIR}/platform
    PROPERTIES COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp)

  add_library(thyristor_fuzz_reference STATIC
    fuzz/IntegerReference.cpp fuzz/IntegerReference.h
    fuzz/TableModel.cpp fuzz/TableModel.h)
  target_include_directories(thyristor_fuzz_reference PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
  target_link_libraries(thyristor_fuzz_reference PUBLIC thyristor_drawing)

  foreach(target strtoint redraw)
    add_executable(fuzz_${target} fuzz/fuzz_${target}.cpp)
    target_link_libraries(fuzz_${target} PRIVATE thyristor_fuzz_reference)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()

# What the fuzzers and the soak found, as regular cases.
if(THYRISTOR_BUILD_APP)
  thyristor_add_qtest(tst_findings SOURCES tst_findings.cpp form1_driver.h LIBRARIES thyristor_ui)
endif()

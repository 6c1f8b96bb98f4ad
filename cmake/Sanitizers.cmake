# Optional builds that check the code at run time rather than ship it.
#
# THYRISTOR_SANITIZE: every target with AddressSanitizer and
# UndefinedBehaviorSanitizer. Nothing recovers, so the first overflow, bad
# shift or out-of-range access ends the process with a report. GCC leaves
# float-to-integer overflow out of "undefined", so it is named as well: the
# rasteriser converts coordinates and pen widths from floating point.
# Asserts stay on in that build, unless THYRISTOR_SANITIZE_ASSERTS is OFF.
#
# THYRISTOR_FUZZ: the libFuzzer targets (clang only). It implies the
# sanitizers and adds coverage instrumentation to the libraries under test.
#
# THYRISTOR_SANITIZED is what the rest of the build asks: whether this
# configure builds with the sanitizers, for either reason. It is worked out
# on every configure and never written to the cache, so turning the fuzzers
# off again leaves the user's own THYRISTOR_SANITIZE as they set it.

option(THYRISTOR_SANITIZE "Build everything with ASan and UBSan" OFF)
# OFF keeps the build type's NDEBUG, as the program ships: the sanitizers
# then check what a refused precondition does with its asserts gone.
option(THYRISTOR_SANITIZE_ASSERTS "Keep asserts on in the sanitized build" ON)
option(THYRISTOR_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(THYRISTOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "THYRISTOR_FUZZ needs clang, not ${CMAKE_CXX_COMPILER_ID}; "
                        "configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
endif()

if(THYRISTOR_SANITIZE OR THYRISTOR_FUZZ)
  set(THYRISTOR_SANITIZED ON)
else()
  set(THYRISTOR_SANITIZED OFF)
endif()

if(THYRISTOR_SANITIZED)
  set(THYRISTOR_SANITIZER_FLAGS
    -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_compile_options(${THYRISTOR_SANITIZER_FLAGS})
  add_link_options(${THYRISTOR_SANITIZER_FLAGS})
  # The preconditions are asserts, and a checking build checks them, in
  # whatever build type, unless asked to build them as shipped.
  if(THYRISTOR_SANITIZE_ASSERTS)
    add_compile_options(-UNDEBUG)
  endif()
endif()

if(THYRISTOR_FUZZ)
  # Coverage feedback for everything; only the fuzz targets link libFuzzer's
  # main (see tests/fuzz/CMakeLists.txt).
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

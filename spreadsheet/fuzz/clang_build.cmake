# Included by the library's CMakeLists: builds the libFuzzer targets of this
# folder with clang as a project of their own (build/spreadsheet/fuzz), so
# that the build shows when a target no longer compiles or links. Without a
# clang that can link libFuzzer and the sanitizers, or with
# MEXCEL_BUILD_FUZZ_TARGETS off, the step is left out.
# (CTest replays the inputs with the ordinary compiler, see ../CMakeLists.txt.)
set(mexcel_fuzz_dir ${CMAKE_CURRENT_LIST_DIR})
option(MEXCEL_BUILD_FUZZ_TARGETS "Build the libFuzzer targets with clang as part of this build" ON)
if(NOT MEXCEL_BUILD_FUZZ_TARGETS)
  message(STATUS "Fuzz targets left out: MEXCEL_BUILD_FUZZ_TARGETS is OFF")
  return()
endif()
find_program(MEXCEL_FUZZ_CXX NAMES clang++ clang++-14)

set(mexcel_fuzz_ok FALSE)
if(MEXCEL_FUZZ_CXX)
  set(probe_dir ${CMAKE_CURRENT_BINARY_DIR}/fuzz-probe)
  file(MAKE_DIRECTORY ${probe_dir})
  file(WRITE ${probe_dir}/probe.cpp
    "#include <cstddef>\n#include <cstdint>\n"
    "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
  execute_process(
    COMMAND ${MEXCEL_FUZZ_CXX} -fsanitize=fuzzer,address,undefined probe.cpp -o probe
    WORKING_DIRECTORY ${probe_dir} RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  if(probe_result EQUAL 0)
    set(mexcel_fuzz_ok TRUE)
  endif()
endif()

if(NOT mexcel_fuzz_ok)
  message(STATUS "Fuzz targets left out: no clang++ with libFuzzer and the sanitizers")
  return()
endif()

include(ExternalProject)
set(mexcel_fuzz_build ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
set(MEXCEL_FUZZ_JOBS 3 CACHE STRING "Parallel jobs for building the fuzz targets")
ExternalProject_Add(mexcel_fuzz
  SOURCE_DIR ${mexcel_fuzz_dir}
  BINARY_DIR ${mexcel_fuzz_build}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${MEXCEL_FUZZ_CXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DOLVE_WARNINGS_AS_ERRORS=${OLVE_WARNINGS_AS_ERRORS}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${mexcel_fuzz_build} --parallel ${MEXCEL_FUZZ_JOBS}
  BUILD_ALWAYS TRUE
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD TRUE)


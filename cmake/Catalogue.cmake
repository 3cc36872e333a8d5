# Helpers shared by every folder's CMakeLists.txt.

# catalogue_library(NAME SOURCES ... [DEPS ...])
# A static library whose headers are included as "platform/gdi/dc.h" and so on, from the repository root.
function(catalogue_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# catalogue_test(NAME SOURCES ... [DEPS ...]): a GoogleTest binary registered with CTest,
# run from the repository root so that relative paths such as ../shared/testdata work.
find_package(GTest QUIET)
function(catalogue_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_MODE PRE_TEST
                       PROPERTIES TIMEOUT 300)
endfunction()

# catalogue_bench(NAME SOURCES ... [DEPS ...]): a Google Benchmark binary (not a test).
find_package(benchmark QUIET)
function(catalogue_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# catalogue_fuzz(NAME SOURCES ... [DEPS ...]): a libFuzzer target, written to build-fuzz/fuzz/fuzz_NAME.
function(catalogue_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set_property(GLOBAL APPEND PROPERTY CATALOGUE_FUZZ_TARGETS fuzz_${name})
endfunction()

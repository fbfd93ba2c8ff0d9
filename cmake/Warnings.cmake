# Warnings for our own targets: qc_warnings(target)
function(qc_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion -Wnon-virtual-dtor -Woverloaded-virtual)
endfunction()

# qc_test(name SOURCES... LIBS ...): one GoogleTest executable registered with CTest.
# Every test runs with QUILLION_HOME pointing at a fresh folder of its own.
function(qc_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  qc_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main qc_testsupport)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QC_SOURCE_DIR=${CMAKE_SOURCE_DIR};QC_APP_DIR=${QC_APP_DIR}")
endfunction()

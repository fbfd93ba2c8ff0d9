# Warnings for our own targets: qc_warnings(target)
function(qc_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion -Wnon-virtual-dtor -Woverloaded-virtual)
endfunction()

# qc_test(name SOURCES... LIBS ...): one GoogleTest executable registered with CTest.
# Every test runs with QUILLION_HOME pointing at a fresh folder of its own. The program
# folder of the build is compiled into the test support (a list of variables given to
# gtest_discover_tests would arrive as its first item only).
function(qc_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  qc_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main qc_testsupport)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QC_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# qc_tests_in_folder(LIBS ...): every test_*.cpp of the calling folder becomes its own test
# executable named after the folder and file (core_test_paths, ...), so adding a test file
# needs no CMake change.
function(qc_tests_in_folder)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  foreach(source ${sources})
    get_filename_component(stem ${source} NAME_WE)
    qc_test(${folder}_${stem} SOURCES ${source} LIBS ${T_LIBS})
  endforeach()
endfunction()

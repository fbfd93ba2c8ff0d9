# Run as a test: cmake -DQC_SOURCE_DIR=... -DQC_MODULE_LINKS=... -P CheckModuleIncludes.cmake
#
# A module that includes another module's header must link that module itself, so its
# dependencies are declared where the build can see them instead of arriving by luck
# through a third library. QC_MODULE_LINKS lists "module=linked+linked|module=..." for
# every module folder of src/ that has a target.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" qc_entries "${QC_MODULE_LINKS}")
file(GLOB qc_module_folders LIST_DIRECTORIES true RELATIVE ${QC_SOURCE_DIR}/src ${QC_SOURCE_DIR}/src/*)
set(qc_failures 0)
foreach(entry ${qc_entries})
  if(NOT entry MATCHES "^([a-z_]+)=(.*)$")
    message(FATAL_ERROR "Unreadable entry: ${entry}")
  endif()
  set(module ${CMAKE_MATCH_1})
  string(REPLACE "+" ";" linked "${CMAKE_MATCH_2}")
  file(GLOB_RECURSE sources ${QC_SOURCE_DIR}/src/${module}/*.h ${QC_SOURCE_DIR}/src/${module}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^#include \"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX MATCH "^#include \"([a-z_]+)/" ignored "${line}")
      set(used ${CMAKE_MATCH_1})
      # Folders of the module's own (app/cli) are no modules.
      if(used STREQUAL module OR NOT used IN_LIST qc_module_folders OR used IN_LIST linked)
        continue()
      endif()
      file(RELATIVE_PATH shown ${QC_SOURCE_DIR} ${source})
      message(SEND_ERROR "${shown} includes ${used}/ but ${module} does not link qc_${used}")
      math(EXPR qc_failures "${qc_failures} + 1")
    endforeach()
  endforeach()
endforeach()
if(qc_failures EQUAL 0)
  message(STATUS "Every module links the modules it includes")
endif()

# Run as a test: cmake -DQC_UI_DIR=... -DQC_UI_WIDGET_FILE_REGEX=... -P CheckUiLogicIncludes.cmake
#
# The desktop program's logic files are driven by tests without a screen, so none of them
# may include a Qt header or one of the widget files beside them. QC_UI_WIDGET_FILE_REGEX
# tells widget files from logic files, as src/ui/CMakeLists.txt sorts them.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE qc_files ${QC_UI_DIR}/*.h ${QC_UI_DIR}/*.cpp)
set(qc_failures 0)
set(qc_checked 0)
foreach(source ${qc_files})
  if(source MATCHES "${QC_UI_WIDGET_FILE_REGEX}")
    continue()
  endif()
  math(EXPR qc_checked "${qc_checked} + 1")
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" ignored "${line}")
    set(header ${CMAKE_MATCH_1})
    get_filename_component(name ${header} NAME)
    if(name MATCHES "^Q[A-Za-z]*$" OR header MATCHES "^Qt[A-Za-z]*/" OR name MATCHES "^q[a-z_]*\\.h$"
       OR "/${header}" MATCHES "${QC_UI_WIDGET_FILE_REGEX}")
      file(RELATIVE_PATH shown ${QC_UI_DIR} ${source})
      message(SEND_ERROR "ui/${shown} is logic but includes ${header}")
      math(EXPR qc_failures "${qc_failures} + 1")
    endif()
  endforeach()
endforeach()
if(qc_checked EQUAL 0)
  message(FATAL_ERROR "No logic files found in ${QC_UI_DIR}")
endif()
if(qc_failures EQUAL 0)
  message(STATUS "No logic file of the desktop program includes a widget header")
endif()

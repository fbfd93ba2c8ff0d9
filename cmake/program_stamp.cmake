# Writes OUT, a source file defining qc::kProgramStamp: one hash over the contents of the
# files named (one a line) in LIST. Run at build time whenever one of them changes; OUT is
# rewritten only when the hash changes, so an unchanged program compiles nothing again.
file(STRINGS "${LIST}" files)
set(all "")
foreach(file IN LISTS files)
  file(SHA256 "${file}" one)
  string(APPEND all "${one}")
endforeach()
string(SHA256 stamp "${all}")
set(text "// Made by cmake/program_stamp.cmake.\n#include \"generator/program_stamp.h\"\n\nnamespace qc {\nconst char* const kProgramStamp = \"${stamp}\";\n}  // namespace qc\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()

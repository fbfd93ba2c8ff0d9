// Build step: writes default.dat, the empty project of the current version, encrypted
// with the built-in password (projects created under another password are re-keyed).
#include <cstdio>
#include <exception>

#include "core/app_state.h"
#include "project/empty_project.h"
#include "project/project_password.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qc_make_default_dat OUTPUT\n");
    return 2;
  }
  try {
    qc::WriteEmptyProject(argv[1], qc::DefaultProjectPassword(), qc::kVersionNumber);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qc_make_default_dat: %s\n", e.what());
    return 1;
  }
  return 0;
}

// What the project commands' file dialogs share: the dialog request in the open
// project's folder, and the check whether a chosen file is a given one.
#pragma once

#include <string>

#include "core/host.h"

namespace qc {

// A file dialog starting in the folder of App().ProjectPath.
FileChoice DialogInProjectFolder(FileChoice::Mode mode, std::string title, std::string filter,
                                 std::string fileName, bool mustExist);

// True when both name one existing file, or when their absolute forms are equal without
// regard to letter case.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace qc

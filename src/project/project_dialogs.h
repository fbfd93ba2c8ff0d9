// What the project commands share about files: the dialog request in the open project's
// folder, the check whether a chosen file is a given one, and the names made beside it.
#pragma once

#include <string>

#include "core/host.h"

namespace qc {

// A file dialog starting in the folder of projectPath.
FileChoice DialogInProjectFolder(const std::string& projectPath, FileChoice::Mode mode,
                                 std::string title, std::string filter, std::string fileName,
                                 bool mustExist);

// Whether a and b name the same file: when either exists, whether both lead to one file on
// disk (as the file system compares names: letter case counts where the file system says
// so, links count as their target); when neither exists, whether the absolute paths are
// equal, letter case included. An empty path names no file.
bool SameFile(const std::string& a, const std::string& b);

// A file beside a project: its folder + prefix + its file name less the last four
// characters (the extension with its dot) + suffix. ("/cal/club.qlf", "101", ".bak")
// gives "/cal/101club.bak".
std::string BesideProject(const std::string& projectPath, const std::string& prefix,
                          const std::string& suffix);

}  // namespace qc

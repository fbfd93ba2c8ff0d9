// The command-line grammar and the choice of the project to open.
#pragma once

#include <string>
#include <string_view>

#include "core/paths.h"

namespace qc {

struct CommandLineRequest {
  bool autoRunRequested = false;  // the line ends in an auto-run word
  bool autoRunAccepted = false;   // ...and names an existing .qlf file
  std::string autoRunAction;      // "generate", "publish" or "genpub"
  std::string autoRunProject;     // everything before the word, untrimmed
  bool startMinimized = false;
  std::string plainProject;       // a plain command line naming an existing .qlf file
  std::string newProject;         // ...naming a .qlf file that does not exist yet
  std::string warning;            // the message to show, empty when none
};

// Parses the command line taken as one text. "-minimized" standing as a word of its own
// anywhere in the line sets startMinimized and is taken out before the path is read.
CommandLineRequest ParseCommandLine(std::string_view commandLine,
                                    PathStyle style = NativePathStyle());

// The project to open: the plain command-line project (existing or new), the accepted auto-run project,
// the last open file when it exists, else appFolder + "quillion.qlf".
std::string ChooseProject(const CommandLineRequest& request, const std::string& lastOpenFile,
                          const std::string& appFolder, PathStyle style = NativePathStyle());

}  // namespace qc

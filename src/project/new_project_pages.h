// Where a new project's pages go: a folder of their own beside the project, so projects
// never share (and never delete) each other's pages.
#pragma once

#include <string>

namespace qc {

class Context;

// The start page for the project at projectPath: FOLDER/NAME-web/calendar.htm for
// FOLDER/NAME.qlf.
std::string StartPageBeside(const std::string& projectPath);

// Stores StartPageBeside(the open project) as its start page and reloads its preferences.
// Failures are reported through the host and the log and answer false.
bool PutPagesBesideProject(Context& context);

}  // namespace qc

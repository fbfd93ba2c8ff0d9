// The one open project: creating a project file, opening it (with its upgrade), and the
// connection every other module works through.
#pragma once

#include <string>

#include "project/database.h"

namespace qc {

enum class ProjectStatus {
  Ok,
  // A message has been shown and logged; the file is unchanged and nothing is open.
  Failed,
  // As Failed, but the program can not go on (the file was made by a newer version, or
  // default.dat is missing): the desktop program ends after the message.
  MustEnd,
};

class Context;
class CoreContext;

void CloseProject(Context& context);

// Copies AppFolder's default.dat to path, replacing any file there only once the new
// project is complete, and gives it the current project password. Does not open it.
ProjectStatus CreateProject(CoreContext& context, const std::string& path);

// Closes the open project and opens path into context.ProjectDatabase: upgrades an older
// file step by step, refuses a newer one, then loads the calendar preferences. Only an open
// that succeeds makes path context.app.ProjectPath. The file is checked as a whole before
// anything is first written to it (in this open or later through the connection), and a
// write-protected file is made writable only then. Any failure is reported through
// context's host and log, and leaves the file's permissions as they were.
ProjectStatus OpenProject(Context& context, const std::string& path);

// Whether a project file can be opened with password, holds every table and is not
// damaged. Reads only.
bool IsProjectFile(const std::string& path, const std::string& password);

}  // namespace qc

// The File menu's New, Open and Save As: the choices and questions go through the host,
// the project is replaced only when the user has confirmed everything.
#pragma once

namespace qc {

class Context;

inline constexpr const char* kProjectFilter = "Quillion Creator Files (*.qlf)|*.qlf";

enum class FileCommandResult {
  Unchanged,  // cancelled, or the open project chosen again: nothing happened
  Opened,     // the chosen project is open
  Failed,     // reported; the previous project has been reopened
  MustEnd,    // reported; the program can not go on (newer file, default.dat missing)
};

FileCommandResult FileNew(Context& context);
FileCommandResult FileOpen(Context& context);
FileCommandResult FileSaveAs(Context& context);

}  // namespace qc

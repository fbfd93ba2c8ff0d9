// Which file an export may write: never a calendar project (the open one, or any other
// whatever its name), only ever a regular file, and an existing one only once the user
// agreed to replace it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/host.h"

namespace qc {

class Context;

struct ExportTargetCheck {
  enum class Verdict { New, Existing, Refused } verdict = Verdict::New;
  std::string refusal;  // for Refused: the message, and its title
  std::string title;
};

// What path is when it is something other than a regular file ("a device", "a pipe",
// "a socket", "a folder", "a special file"), links followed; empty for a regular file or
// when nothing is there. Looks at the file's type only: never opens it, so that a pipe or a
// device cannot stall it.
std::string NonRegularFileKind(const std::string& path);

// Whether the file at path holds text only (no NUL nor other control character but tab,
// line breaks and form feed in its first 64 KB); false when it cannot be read. Random data,
// such as a project's encrypted content, holds a control character within a few dozen bytes.
bool IsPlainTextFile(const std::string& path);

// Refuses any existing target that is not a regular file (before anything opens it), the
// open project itself (any path that leads to it), any existing .qlf file, and any existing
// file that is not plainly text: a project's encrypted content cannot be told from other
// binary data, and no export ever made a binary file. Any other existing file is Existing.
ExportTargetCheck CheckExportTarget(const std::string& path, const std::string& openProject);

// The desktop's choice of an export file: the dialog, ".extension" added to a name typed
// without one, refused targets explained and the dialog shown again, and an existing file
// replaced only when the user says so. Nothing when the dialog is cancelled.
std::optional<std::string> ChooseExportFile(Context& context, const FileChoice& dialog,
                                            std::string_view extension);

// The same for File > Export: a save dialog with filter, starting in the open project's folder.
std::optional<std::string> ChooseExportBesideProject(Context& context, const char* filter,
                                                     std::string_view extension);

}  // namespace qc

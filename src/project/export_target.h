// Which file an export may write: never a calendar project (the open one, or any other
// whatever its name), and an existing file only once the user agreed to replace it.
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

// Refuses the open project itself (any path that leads to it), any existing .qlf file, and
// any existing file that is not plainly text: a project's encrypted content cannot be told
// from other binary data, and no export ever made a binary file. Any other existing file is
// Existing.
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

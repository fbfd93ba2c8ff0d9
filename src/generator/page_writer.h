// Writing a generated page only when its content changed, so unchanged pages keep their
// time stamps and are not published again.
#pragma once

#include <string>
#include <string_view>

#include "generator/page_kind.h"

namespace qc {

class ActivityLog;

struct PageWriteResult {
  enum class Status { Unchanged, Written, Failed } status = Status::Unchanged;
  std::string error;  // why writing failed
};

// Compares content with the page fileName in outputFolder (the file's text less its
// final line end) and, when they differ, replaces the file with content + CR LF. NUL
// characters are dropped from content first. Reports the kind's "updating" or
// "up-to-date" line to the activity log. The caller counts Written pages; on Failed the
// old file is left as it was.
// Reports the kind's "up-to-date" line for the page fileName.
void ReportPageUpToDate(PageKind kind, const std::string& fileName, ActivityLog& log);

PageWriteResult WritePageIfChanged(PageKind kind, std::string_view outputFolder,
                                   std::string_view fileName, std::string_view content,
                                   ActivityLog& log);

}  // namespace qc

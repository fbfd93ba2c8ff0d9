#include "generator/page_writer.h"

#include <algorithm>

#include "core/activity_log.h"
#include "core/paths.h"
#include "generator/file_io.h"

namespace qc {

namespace {

std::string UpdatingLine(PageKind kind, const std::string& name) {
  switch (kind) {
    case PageKind::Monthly: return "Updating Month page " + name;
    case PageKind::Scrolling: return "Updating scrolling month page " + name + ".";
    case PageKind::Daily: return "Updating daily page " + name + ".";
  }
  return {};
}

std::string UpToDateLine(PageKind kind, const std::string& name) {
  switch (kind) {
    case PageKind::Monthly: return "Month page " + name + " is up-to-date, no need to update.";
    case PageKind::Scrolling: return "Scrolling Month page " + name + " is up-to-date.";
    case PageKind::Daily: return "Daily page " + name + " is up-to-date.";
  }
  return {};
}

}  // namespace

PageWriteResult WritePageIfChanged(PageKind kind, std::string_view outputFolder,
                                   std::string_view fileName, std::string_view content) {
  const std::string name(fileName);
  const std::string path = JoinPath(outputFolder, name);
  // NULs never reach the file, so they must not count as a change either.
  std::string page(content);
  page.erase(std::remove(page.begin(), page.end(), '\0'), page.end());

  std::string existing;
  if (auto old = ReadWholeFile(path); old && old->size() >= 3) {
    old->resize(old->size() - 2);
    existing = std::move(*old);
  }
  if (existing == page) {
    ReportActivity(UpToDateLine(kind, name));
    return {};
  }
  ReportActivity(UpdatingLine(kind, name));
  page += "\r\n";
  PageWriteResult result;
  result.status = ReplaceFileContent(path, page, &result.error) ? PageWriteResult::Status::Written
                                                                : PageWriteResult::Status::Failed;
  return result;
}

}  // namespace qc

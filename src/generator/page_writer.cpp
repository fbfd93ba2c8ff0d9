#include "generator/page_writer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/activity_log.h"
#include "core/paths.h"
#include "core/file_io.h"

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

// What the file at path holds, against page followed by a two-character line end.
enum class FileHolds { Page, Other, Nothing };

FileHolds FileHoldsPage(const std::string& path, std::string_view page) {
  const std::optional<FileFacts> facts = ReadFileFacts(path);
  // Not a regular file: whatever else is there, WriteNewFile finds and leaves alone.
  if (!facts) return page.empty() ? FileHolds::Page : FileHolds::Nothing;
  const auto size = facts->size;
  if (!page.empty() && size != page.size() + 2) return FileHolds::Other;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  // A file that cannot be read counts as empty.
  if (!file) return page.empty() ? FileHolds::Page : FileHolds::Other;
  std::setvbuf(file, nullptr, _IONBF, 0);  // whole blocks go straight into block
  if (page.empty()) {
    std::fclose(file);
    return size < 3 ? FileHolds::Page : FileHolds::Other;
  }
  char block[65536];
  std::size_t compared = 0;
  bool same = true;
  while (same && compared < page.size()) {
    const std::size_t want = std::min(sizeof block, page.size() - compared);
    const std::size_t got = std::fread(block, 1, want, file);
    same = got == want && page.compare(compared, got, std::string_view(block, got)) == 0;
    compared += got;
  }
  std::fclose(file);
  return same ? FileHolds::Page : FileHolds::Other;
}

}  // namespace

void ReportPageUpToDate(PageKind kind, const std::string& fileName, ActivityLog& log) {
  log.ReportActivity(UpToDateLine(kind, fileName), LogKind::Progress);
}

PageWriteResult WritePageIfChanged(PageKind kind, std::string_view outputFolder,
                                   std::string_view fileName, std::string_view content,
                                   ActivityLog& log) {
  const std::string name(fileName);
  const std::string path = JoinPath(outputFolder, name);
  // NULs never reach the file, so they must not count as a change either.
  std::string withoutNuls;
  std::string_view page = content;
  if (page.find('\0') != std::string_view::npos) {
    withoutNuls.assign(content);
    withoutNuls.erase(std::remove(withoutNuls.begin(), withoutNuls.end(), '\0'),
                      withoutNuls.end());
    page = withoutNuls;
  }

  const FileHolds holds = FileHoldsPage(path, page);
  if (holds == FileHolds::Page) {
    log.ReportActivity(UpToDateLine(kind, name), LogKind::Progress);
    return {};
  }
  log.ReportActivity(UpdatingLine(kind, name), LogKind::Progress);
  std::string text;
  text.reserve(page.size() + 2);
  text.append(page).append("\r\n");
  PageWriteResult result;
  // A new page has no old one to keep whole while it is written.
  result.status = WriteFileContent(path, text, holds == FileHolds::Nothing, &result.error)
                      ? PageWriteResult::Status::Written
                      : PageWriteResult::Status::Failed;
  return result;
}

}  // namespace qc

/*
 * Deletes the dated pages of the output folder that fall before the run's window, plus scrolling
 * pages when those are switched off. Each file name is matched against the page prefix and
 * extension, and its month and year are read from the digits between them. Matching names are
 * collected first, then removed one by one while progress shows j of count. Any exception from
 * listing, parsing or removing is logged and swallowed; files already removed stay removed, and
 * later ones are left along with the summary line.
 */
#include "generator/cleanup_pages.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/activity_log.h"
#include "core/text.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Callers pass only 2 or 4 digits, so stoi cannot overflow here.
int Number(std::string_view digits) { return std::stoi(std::string(digits)); }

// The file names of folder, sorted; throws filesystem_error when it cannot be listed.
std::vector<std::string> ListFiles(const std::string& folder) {
  std::vector<std::string> names;
  // Throws when the folder cannot be opened; subfolders and other non-regular entries are skipped.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::optional<DatedPage> ParseDatedPageName(std::string_view fileName, std::string_view prefix,
                                            std::string_view extension) {
  // Guards both substr calls below against names shorter than prefix plus extension.
  if (fileName.size() < prefix.size() + extension.size()) return std::nullopt;
  if (!EqualsNoCase(fileName.substr(0, prefix.size()), prefix) ||
      !EqualsNoCase(fileName.substr(fileName.size() - extension.size()), extension))
    return std::nullopt;
  const std::string_view d =
      fileName.substr(prefix.size(), fileName.size() - prefix.size() - extension.size());
  // With prefix "cal" and extension ".htm": "cal032024.htm" gives Monthly 3/2024, "cal032024s.htm"
  // gives Scrolling 3/2024, and "cal03152024.htm" gives Daily 3/2024, dropping the middle two
  // digits. The month is not range-checked, so "cal992024.htm" yields month 99.
  if (d.size() == 6 && AllDigits(d))
    return DatedPage{DatedPage::Kind::Monthly, Number(d.substr(0, 2)), Number(d.substr(2))};
  if (d.size() == 7 && AllDigits(d.substr(0, 6)) && (d[6] == 's' || d[6] == 'S'))
    return DatedPage{DatedPage::Kind::Scrolling, Number(d.substr(0, 2)), Number(d.substr(2, 4))};
  if (d.size() == 8 && AllDigits(d))
    return DatedPage{DatedPage::Kind::Daily, Number(d.substr(0, 2)), Number(d.substr(4))};
  return std::nullopt;
}

void CleanUpOldPages(GenerationRun& run) {
  const CalendarPreferences& p = run.prefs;
  if (!p.DeleteOlderPages) return;
  try {
    run.log.WriteLog("Cleaning up old calendar pages...", kLevelTerse);
    run.UpdateProgress("Deleting Old Web Pages.", 0, 1);

    const std::string prefix = ToLower(Trim(run.pagePrefix));
    // Example: if the setting gives 100 and the window starts at 98, oldest is 97, so pages up to
    // 97 go.
    const int anchorIndex = MonthNumber(run.anchorMonth);
    // The run has just written its window's pages: whatever the setting says, only months
    // before the window may go.
    const int oldest =
        std::min(anchorIndex - p.PageMonthsToDelete, MonthNumber(run.windowStart) - 1);
    std::vector<std::string> doomed;
    for (const std::string& name : ListFiles(run.outputFolder)) {
      // The initial page is kept even when its name parses as a dated page.
      if (EqualsNoCase(name, run.initialPageName)) continue;
      const auto page = ParseDatedPageName(name, prefix, run.pageExtension);
      if (!page) continue;
      // When NoScrollingPage is set, scrolling pages go whatever their age.
      const bool unwanted = page->kind == DatedPage::Kind::Scrolling && p.NoScrollingPage;
      if (unwanted || MonthNumber(page->year, page->month) <= oldest)
        doomed.push_back(name);
    }
    if (doomed.empty()) return;

    const int count = static_cast<int>(doomed.size());
    for (int j = 1; j <= count; ++j) {
      const std::string& name = doomed[static_cast<std::size_t>(j - 1)];
      run.UpdateProgress("Deleting Old Web Pages.", j, count);
      run.log.WriteLog("Deleting local calendar file " + run.outputFolder + name, kLevelTerse);
      // A file that is already gone makes remove return false without throwing.
      fs::remove(fs::path(run.outputFolder) / name);  // throws on failure
    }
    run.log.WriteLog(
        "Deleted " + std::to_string(count) + " calendar pages as per cleanup preferences.",
        kLevelTerse);
  } catch (const std::exception&) {
    run.log.WriteLog(
        "There was an error deleting files in the pages cleanup routine, attempting to "
        "recover.",
        kLevelTerse);
  }
}

}  // namespace qc

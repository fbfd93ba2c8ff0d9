/*
 * Lists the template folders the template drop-down offers, and makes a new template folder from
 * the design shown in the preferences dialog. FillTemplateList keeps each sub-folder of
 * ctx.app.TemplateFolder that ValidateTemplate accepts, and names the effective folder's last part
 * as the one to select. CreateTemplate works in a fixed order: it checks the name, refuses a
 * folder name already in use, makes the folder, copies the source template's skeleton files, then
 * copies each graphic that exists and writes template.ini. Each refusal or failure is shown
 * through the host and returned as a status, and nothing already made or copied is removed.
 */
#include "generator/templates.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/app_state.h"
#include "core/context.h"
#include "core/file_io.h"
#include "core/host.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/text.h"
#include "generator/html_text.h"
#include "project/template_folder.h"

namespace qc {
namespace {

namespace fs = std::filesystem;

// Sub-folder names of folder, sorted; empty when it cannot be listed.
std::vector<std::string> SubFolders(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // The one error_code serves both the iterator and is_directory, so an entry whose type cannot be
  // read ends the listing there; the names gathered up to then are still returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string LastFolderName(const std::string& folder) {
  std::string trimmed = Trim(folder);
  while (!trimmed.empty() && trimmed.back() == Separator()) trimmed.pop_back();
  return GetFileNamePart(trimmed);
}

std::string Flag(bool value) { return value ? "True" : "False"; }

void WriteColours(IniDocument& ini, const CalendarPreferences& s) {
  const std::pair<const char*, std::string> colours[] = {
      {"CalendarTitleColor", ColorToHex(s.CalendarTitleColor)},
      {"DateTextsColor", ColorToHex(s.DateTextsColor)},
      {"WeekendHeaderColor", ColorToHex(s.WeekendHeaderColor)},
      {"WeekendHeaderBackColor", ColorToHex(s.WeekendHeaderBackColor)},
      {"WeekendHeaderBackTransparent", Flag(s.WeekendHeaderBackTransparent)},
      {"WeekendDateColor", ColorToHex(s.WeekendDateColor)},
      {"WeekendDateBackColor", ColorToHex(s.WeekendDateBackColor)},
      {"WeekendDateBackTransparent", Flag(s.WeekendDateBackTransparent)},
      {"WeekdayHeaderColor", ColorToHex(s.WeekdayHeaderColor)},
      {"WeekdayHeaderBackColor", ColorToHex(s.WeekdayHeaderBackColor)},
      {"WeekdayHeaderBackTransparent", Flag(s.WeekdayHeaderBackTransparent)},
      {"WeekdayDateColor", ColorToHex(s.WeekdayDateColor)},
      {"WeekdayDateBackColor", ColorToHex(s.WeekdayDateBackColor)},
      {"WeekdayDateBackTransparent", Flag(s.WeekdayDateBackTransparent)},
      {"DefEventNameColor", ColorToHex(s.DefEventNameColor)},
      {"DefEventTextColor", ColorToHex(s.DefEventTextColor)},
      {"BodyBackgroundColor", ColorToHex(s.BodyBackgroundColor)},
      {"BodyTextColor", ColorToHex(s.BodyTextColor)},
      {"BodyLinkColor", ColorToHex(s.BodyLinkColor)},
      {"BodyVisitedLinkColor", ColorToHex(s.BodyVisitedLinkColor)},
      {"BodyActiveLinkColor", ColorToHex(s.BodyActiveLinkColor)},
  };
  // Every colour and transparency flag goes to the "Color" section under its own key, in the
  // table's order.
  for (const auto& [key, value] : colours) ini.Set("Color", key, value);
}

// The dialog's graphics in the order they are copied, with their template.ini keys.
std::vector<std::pair<std::string, std::string>> Graphics(const CalendarPreferences& s) {
  std::vector<std::pair<std::string, std::string>> graphics = {
      {"monthback", s.MonthBack}, {"monthscroll", s.MonthScroll}, {"dayback", s.DayBack},
      {"gohome", s.GoHome},       {"viewcal", s.ViewCal},         {"viewscroll", s.ViewScroll},
      {"viewprev", s.ViewPrev},   {"viewnext", s.ViewNext},       {"today", s.Today},
      {"todayx", s.TodayX},       {"gotop", s.GoTop}};
  // Months are numbered 1 to 12 into MonthGraphic, which gives the keys monthgraphic1 to
  // monthgraphic12 after the eleven navigation graphics; MonthGraphic's entry 0 is never read.
  for (std::size_t month = 1; month <= 12; ++month)
    graphics.emplace_back("monthgraphic" + std::to_string(month), s.MonthGraphic[month]);
  return graphics;
}

bool CopyWhole(const std::string& from, const std::string& to) {
  const auto content = ReadWholeFile(from);
  // The whole source is read into memory first, and the target is not touched when that read
  // fails.
  return content && ReplaceFileContent(to, *content);
}

CreateTemplateResult CopyFailed(Host& host, CreateTemplateResult result, const std::string& what) {
  // The result comes in by value, so its name and folder go back to the caller with the new
  // status, and the message can name the folder.
  host.Message("Unable to copy " + what + " into the new template (" + result.folder +
                   ").  Please ensure you have write access to this location.",
               "", Icon::Warning);
  result.status = CreateTemplateResult::Status::CopyFailed;
  return result;
}

}  // namespace

TemplateList FillTemplateList(CoreContext& ctx, const std::string& effectiveFolder) {
  TemplateList list;
  list.current = LastFolderName(effectiveFolder);
  for (const std::string& name : SubFolders(ctx.app.TemplateFolder)) {
    // TemplateFolder is joined directly to the name, so it is expected to end with a separator, as
    // CreateTemplate also assumes.
    if (ValidateTemplate(ctx, ctx.app.TemplateFolder + name)) list.names.push_back(name);
  }
  return list;
}

CreateTemplateResult CreateTemplate(CoreContext& ctx, std::string_view name,
                                    std::string_view sourceTemplate,
                                    const CalendarPreferences& shown) {
  CreateTemplateResult result;
  // Blanks around the typed name never reach the folder name, and every later check uses the
  // trimmed form.
  result.name = Trim(name);
  const std::string root = ctx.app.TemplateFolder;
  // The name becomes a folder: it must stay one folder below the template root.
  if (result.name.empty() || !IsBareFileName(result.name) || result.name == "." ||
      result.name == "..") {
    ctx.host().Message(
        "Please enter a template name that is a plain folder name, without '/' "
        "or '\\'.",
        "", Icon::Warning);
    result.status = CreateTemplateResult::Status::BadName;
    return result;
  }
  // Names are compared in lower case, so "Blue" is refused when "blue" exists. When the root
  // cannot be listed, no name is seen as taken here.
  for (const std::string& existing : SubFolders(root)) {
    if (ToLower(existing) == ToLower(result.name)) {
      ctx.host().Message(
          "A template by that name already exists, please select a unique name for this "
          "template.",
          "", Icon::Warning);
      result.status = CreateTemplateResult::Status::NameTaken;
      return result;
    }
  }
  result.folder = root + result.name + Separator();
  // A false result ends the call with NoFolder before any file is copied.
  if (!CheckPath(true, result.folder)) {
    ctx.host().Message("Unable to create directory for new template (" + root + result.name +
                           ").  Please ensure you have write access to this locatoin.",
                       "", Icon::Warning);
    result.status = CreateTemplateResult::Status::NoFolder;
    return result;
  }

  const std::string source = root + std::string(sourceTemplate) + Separator();
  for (const char* skeleton : {"day.dat", "month.dat", "scrmonth.dat"}) {
    // scrmonth.dat is optional in a template; what the source lacks, the copy lacks.
    if (!CheckPath(false, source + skeleton)) continue;
    // The first skeleton that cannot be copied ends the call, and the skeletons copied before it
    // stay in the new folder.
    if (!CopyWhole(source + skeleton, result.folder + skeleton))
      return CopyFailed(ctx.host(), std::move(result), source + skeleton);
  }

  IniDocument ini = IniDocument::Parse("");
  WriteColours(ini, shown);
  // For each graphic, for example a stored path ending in back.gif with blanks around it, the
  // blanks are trimmed and back.gif is copied into the new folder when the source exists. The key
  // is then set to back.gif. It is set even when the file is missing or the path is blank. Two
  // graphics with the same file name from different folders end as one file, holding the later
  // copy.
  for (const auto& [key, stored] : Graphics(shown)) {
    const std::string path = Trim(stored);
    const std::string fileName = GetFileNamePart(path);
    if (!path.empty() && CheckPath(false, path) && !CopyWhole(path, result.folder + fileName))
      return CopyFailed(ctx.host(), std::move(result), path);
    ini.Set("Graphics", key, fileName);
  }
  // template.ini is written last, after every file it names has been copied; a failed save is
  // reported as a copy failure naming template.ini.
  if (!ini.Save(result.folder + "template.ini"))
    return CopyFailed(ctx.host(), std::move(result), "template.ini");
  return result;
}

}  // namespace qc

#include "project/template_folder.h"

#include <array>
#include <filesystem>
#include <string_view>

#include "core/activity_log.h"
#include "core/app_state.h"
#include "core/context.h"
#include "core/host.h"
#include "core/paths.h"
#include "core/text.h"

namespace qc {
namespace {

// The files of a template, in the order they are checked; the first kRequiredFiles must be
// there, the rest only make the template complete.
constexpr std::size_t kRequiredFiles = 3;
constexpr std::array<std::string_view, 27> kTemplateFiles = {
    "template.ini",      "day.dat",           "month.dat",          "scrmonth.dat",
    "gohome.gif",        "dayback.gif",       "gotop.gif",          "today.gif",
    "todayx.gif",        "viewcal.gif",       "viewnext.gif",       "viewprev.gif",
    "viewscroll.gif",    "monthback.gif",     "monthscroll.gif",    "monthgraphic1.gif",
    "monthgraphic2.gif", "monthgraphic3.gif", "monthgraphic4.gif",  "monthgraphic5.gif",
    "monthgraphic6.gif", "monthgraphic7.gif", "monthgraphic8.gif",  "monthgraphic9.gif",
    "monthgraphic10.gif", "monthgraphic11.gif", "monthgraphic12.gif"};

// Folder names differ only in letter case on file systems that ignore it; elsewhere
// "Template/" beside "template/" is another folder and must not pass for the root.
#if defined(_WIN32) || defined(__APPLE__)
constexpr bool kFileSystemIgnoresCase = true;
#else
constexpr bool kFileSystemIgnoresCase = false;
#endif

// The folder with "." and ".." steps resolved and doubled separators merged, so that a
// stored "template/../../x/" cannot pass for a folder inside the template root.
std::string NormalFolder(const std::string& folder) {
  return AddBackslash(std::filesystem::path(folder).lexically_normal().string());
}

bool InsideTemplateRoot(const std::string& templateRoot, const std::string& folder) {
  const std::string root = NormalFolder(templateRoot);
  const std::string candidate = NormalFolder(folder);
  if (root.empty() || candidate.size() <= root.size()) return false;
  const std::string_view head(candidate.data(), root.size());
  return kFileSystemIgnoresCase ? EqualsNoCase(head, root) : head == root;
}

// The last folder name of a stored folder path. Both separators count, since a project may
// come from an installation on another platform; "." and ".." name no template.
std::string LastFolderName(const std::string& folder) {
  std::string path = Trim(folder);
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  const auto cut = path.find_last_of("/\\");
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  if (name == "." || name == "..") name.clear();
  return name;
}

}  // namespace

bool ValidateTemplate(CoreContext& ctx, const std::string& folder) {
  const std::string path = AddBackslash(folder);
  if (!CheckPath(false, path)) return false;
  ctx.log.WriteLog("Validating template " + path + ".", kLevelVerbose);
  if (!InsideTemplateRoot(ctx.app.TemplateFolder, path)) return false;
  bool complete = true;
  for (std::size_t i = 0; i < kTemplateFiles.size(); ++i) {
    if (CheckPath(false, path + std::string(kTemplateFiles[i]))) continue;
    if (i < kRequiredFiles) return false;
    complete = false;
  }
  ctx.log.WriteLog(complete ? "Template " + path + " validated."
                            : "Template " + path +
                                  " validated. Some or all graphics are missing in this template.",
                   kLevelVerbose);
  return true;
}

std::string ResolveTemplateFolder(CoreContext& ctx, const std::string& templateDir) {
  const AppState& app = ctx.app;
  if (Trim(templateDir).empty()) return app.DefaultTemplateFolder;
  if (ValidateTemplate(ctx, templateDir)) return NormalFolder(templateDir);

  std::string effective = app.DefaultTemplateFolder;
  if (const std::string name = LastFolderName(templateDir); !name.empty()) {
    const std::string sameName = app.TemplateFolder + name + Separator();
    if (ValidateTemplate(ctx, sameName)) effective = sameName;
  }
  const std::string problem = "The template (" + templateDir + ") referred to in this calendar (" +
                              app.ProjectPath +
                              ") is no longer present, corrupt, incomplete, or resides outside "
                              "of the Quillion Creator application directory.";
  const std::string outcome =
      "The template for this calendar will revert to the template " + effective +
      ". This change will not be permanent until the 'Calendar Preferences' screen is "
      "displayed. Any custom color and graphic settings you have specified for this calendar "
      "will not be lost due to this change.";
  // The log keeps the fallback on record for runs nobody watches.
  ctx.log.WriteLog(problem + " " + outcome, kLevelTerse);
  ctx.host().Message(problem + "\n\n" + outcome, "", Icon::Warning);
  return effective;
}

}  // namespace qc

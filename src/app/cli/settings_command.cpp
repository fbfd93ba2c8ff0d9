// `settings PROJECT [--password-stdin] [NAME=VALUE ...]`: prints every preference of a
// calendar, or sets some. A set is judged by the rules the preference windows' OKs apply
// to the fields it changes (every number's range among them), and is stored whole in one
// transaction or not at all.
#include <algorithm>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "cli/cli.h"
#include "cli/preference_settings.h"
#include "cli/project_access.h"
#include "core/app_state.h"
#include "core/text.h"
#include "project/context.h"
#include "project/project_file.h"
#include "project/subscription_budget.h"

namespace qc::cli {
namespace {

constexpr const char* kUsage = "PROJECT [--password-stdin] [NAME=VALUE ...]";
constexpr const char* kPasswordOption = "--password-stdin";
// The setting that --password-stdin writes to, by the name ReadSettings gives it.
constexpr const char* kPasswordSetting = "ftp.ftp password";

struct SettingsRequest {
  std::string project;
  bool passwordFromStdin = false;
  std::vector<std::string> assignments;  // "NAME=VALUE"
};

// The first argument that is not --password-stdin is the project, whatever it holds; later ones
// must contain '=', so "settings cal.qc verbose" is a usage error, and --password-stdin may stand
// anywhere.
std::optional<SettingsRequest> ParseRequest(const std::vector<std::string>& args) {
  SettingsRequest request;
  for (const std::string& arg : args) {
    if (arg == kPasswordOption) {
      request.passwordFromStdin = true;
    } else if (request.project.empty()) {
      request.project = arg;
    } else if (arg.find('=') != std::string::npos) {
      request.assignments.push_back(arg);
    } else {
      return std::nullopt;
    }
  }
  if (request.project.empty()) return std::nullopt;
  return request;
}

// The changes the arguments ask for, applied to settings; every refusal of a name or a
// value goes into errors.
std::vector<const Setting*> ApplyAssignments(std::vector<Setting>& settings,
                                             const SettingsRequest& request,
                                             std::vector<std::string>& errors) {
  std::vector<const Setting*> changed;
  // change keeps changed free of duplicates: assigning one setting twice stores the last value but
  // lists it once, at its first position.
  const auto change = [&changed](Setting& s, std::string value) {
    s.value = std::move(value);
    for (const Setting* c : changed)
      if (c == &s) return;
    changed.push_back(&s);
  };
  // Every assignment is checked, so all bad names and values are reported together rather than
  // only the first.
  for (const std::string& assignment : request.assignments) {
    const std::size_t equals = assignment.find('=');
    // Only the text before the first '=' is the name, and it is trimmed; the value keeps its
    // spaces and further '='s, so "a.b = x=y" gives name "a.b" and value " x=y".
    const std::string name = Trim(assignment.substr(0, equals));
    Setting* setting = FindSetting(settings, name);
    if (setting == nullptr) {
      errors.push_back("There is no setting called \"" + EscapeControlCharacters(name) +
                       "\" (quillion-cli settings PROJECT lists them).");
      continue;
    }
    if (setting->kind == SettingKind::Password) {
      errors.push_back(std::string("A password is never taken from the command line: give ") +
                       kPasswordOption + " and write it to standard input.");
      continue;
    }
    std::string error;
    if (const auto value = TypedValue(*setting, assignment.substr(equals + 1), error))
      change(*setting, *value);
    else
      errors.push_back(error);
  }
  if (request.passwordFromStdin) {
    std::string line;
    // One line is read; cutting at the first '\r' drops a Windows line ending, so "secret\r" gives
    // "secret".
    if (!std::getline(std::cin, line))
      errors.push_back(std::string(kPasswordOption) + " found no line on standard input.");
    else
      change(*FindSetting(settings, kPasswordSetting), Trim(line.substr(0, line.find('\r'))));
  }
  return changed;
}

// The messages of every rule that reads a changed field and fails on the new values, one
// for each setting a rule corrects. A rule that only asks whether to go on is answered by
// the change itself.
std::vector<std::string> RefusedByRules(std::vector<Setting>& settings,
                                        const std::vector<const Setting*>& changed,
                                        const std::string& projectPath) {
  // Rules read fields through this lookup: the project file's own name answers with the opened
  // path, every other name with the settings as changed; a name no setting holds throws
  // logic_error.
  const PreferenceLookup value = [&](const PreferenceName& name) {
    if (name == kProjectFileName) return projectPath;
    for (const Setting& s : settings)
      if (s.Is(name)) return s.value;
    throw std::logic_error("no setting holds " + name.table + "." + name.field);
  };
  std::vector<std::string> refusals;
  std::vector<PreferenceName> refused;
  // Rule sets are tried in this order, and the rules of each in theirs, so the first failing rule
  // for a field gives its only message.
  for (const auto* rules : {&CalendarPreferenceRules(), &IncludeFileRules(), &PageTextRules(),
                            &CalendarLogoRules(), &RangeRules()}) {
    for (const PreferenceRule& rule : *rules) {
      bool concerned = false;
      for (const PreferenceName& read : rule.reads)
        for (const Setting* c : changed) concerned = concerned || c->Is(read);
      // A rule counts only when it reads a changed field; refusals are keyed by a rule's first
      // read field, so once one refuses that field no later rule for it is tested.
      if (!concerned || rule.question || std::ranges::count(refused, rule.reads.front()) != 0 ||
          !rule.fails(value))
        continue;
      refusals.push_back(rule.message(value));
      refused.push_back(rule.reads.front());
    }
  }
  return refusals;
}

int Settings(Context& ctx, const std::vector<std::string>& args) {
  const auto request = ParseRequest(args);
  if (!request) {
    Fail(ctx, std::string("Usage: quillion-cli settings ") + kUsage);
    return 2;
  }
  // Any assignment or --password-stdin makes this a set; otherwise the settings are only listed.
  const bool setting = request->passwordFromStdin || !request->assignments.empty();
  if (!OpenNamedProject(ctx, request->project, setting ? "; nothing was changed." : "."))
    return 1;
  const std::string path = ctx.app.ProjectPath;
  try {
    std::vector<Setting> settings = ReadSettings(ctx.ProjectDatabase);
    if (!setting) {
      CloseProject(ctx);
      for (const Setting& s : settings) std::cout << s.Name() << " = " << s.Shown() << '\n';
      return 0;
    }
    std::vector<std::string> refusals;
    const std::vector<const Setting*> changed = ApplyAssignments(settings, *request, refusals);
    // The rules are judged only when every name and value was accepted; otherwise only those
    // refusals are shown.
    if (refusals.empty()) refusals = RefusedByRules(settings, changed, path);
    if (!refusals.empty()) {
      // The project is closed before the messages, and nothing has been written.
      CloseProject(ctx);
      for (const std::string& refusal : refusals) Fail(ctx, refusal);
      Fail(ctx, "Nothing was changed in " + path + ".");
      return 1;
    }
    std::vector<Setting> written;
    // Only changed settings are written, in the order they were first changed.
    for (const Setting* c : changed) written.push_back(*c);
    WriteSettings(ctx.ProjectDatabase, written);
    CloseProject(ctx);
    for (const Setting& s : written) Report(ctx, s.Name() + " = " + s.Shown());
    Report(ctx, "Saved " + std::to_string(written.size()) + " setting" +
                    (written.size() == 1 ? "" : "s") + " in " + path + ".");
    return 0;
  } catch (const DatabaseError& e) {
    CloseProject(ctx);
    Fail(ctx, "The settings of " + path + " could not be " + (setting ? "saved" : "read") + ": " +
                  DescribeFailure(e) + (setting ? "; nothing was changed." : ""));
    return 1;
  }
}

const CliRegistration kSettings{
    {"settings", kUsage,
     "print the calendar's preferences, or set some (NAME as printed)", Settings}};

}  // namespace
}  // namespace qc::cli

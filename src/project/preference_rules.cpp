/*
 * Builds the fixed lists of preference rules. Each rule names the fields it reads, a test that
 * reads their values as text through a lookup and reports failure, a message and a title. Small
 * factories make the repeated kinds: deletion-month comparisons, include-file checks, whole-number
 * ranges taken from the field tables, and required page texts. Each list is built once, in a
 * function-local static on its first call, and handed out by reference, so the pointer RangeRuleOf
 * returns stays valid. Flags are compared with FlagText(true), and numbers are read with
 * LeadingNumber.
 */
#include "project/preference_rules.h"

#include <cctype>
#include <cmath>

#include "core/app_state.h"
#include "core/paths.h"
#include "core/text.h"
#include "project/page_prefix.h"
#include "project/preference_fields.h"
#include "project/project_dialogs.h"
#include "project/schema.h"

namespace qc {
namespace {

using Lookup = PreferenceLookup;

// Names a field of the general preference table, the one most rules read.
PreferenceName General(const char* field) { return {kPrefGeneralTable, field}; }

// Gives a message that does not depend on the values; the text is moved into the lambda and
// returned as a copy on each call.
std::function<std::string(const Lookup&)> Says(std::string text) {
  return [text = std::move(text)](const Lookup&) { return text; };
}

// A blank or all-space path counts as no file before CheckPath is asked.
bool FileExists(const std::string& path) { return !Trim(path).empty() && CheckPath(false, path); }

bool BeginsWithHttp(const std::string& text) {
  const std::string lower = ToLower(text);
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// The deletion of old pages or data must reach further back than the generated months.
PreferenceRule Deletion(std::string id, const char* flag, const char* months, const char* what) {
  // The months field comes first in reads, so it is the field pointed at for correction. The field
  // names are captured as pointers, so they must be literals or otherwise outlive the rule.
  return {std::move(id),
          {General(months), General(flag), General("past months")},
          [flag, months](const Lookup& v) {
            // The rule fails only while the flag is set and past months is at least the deletion
            // months. With 6 past months, a deletion setting of 6 fails and 7 passes.
            return v(General(flag)) == FlagText(true) &&
                   LeadingNumber(v(General("past months"))) >= LeadingNumber(v(General(months)));
          },
          Says(std::string("The setting for '") + what +
               "' must be greater than the number of past months you've specified to generate."),
          ""};
}

// The field name also serves as the rule's id.
PreferenceRule Include(const char* field, const char* which) {
  const PreferenceName name{kPrefHtmlTable, field};
  return {field,
          {name},
          [name](const Lookup& v) {
            const std::string path = Trim(v(name));
            // An empty include is allowed; only a non-blank path that is not an existing file
            // fails.
            return !path.empty() && !FileExists(path);
          },
          [name, which](const Lookup& v) {
            return std::string("The ") + which + " include file that you've specified (" +
                   Trim(v(name)) + ") is not valid, please check this file name and path";
          },
          "Invalid include file"};
}

PreferenceRule Range(const std::string& table, const std::string& field, NumberRange range) {
  const PreferenceName name{table, field};
  return {field,
          {name},
          [name, range](const Lookup& v) {
            // The leading number is rounded to nearest before the test. With range 0 to 120,
            // "120.4" reads 120 and passes, while "120.6" reads 121 and fails.
            return !range.Holds(std::nearbyint(LeadingNumber(v(name))));
          },
          [name, range](const Lookup& v) {
            const std::string typed = Trim(v(name));
            // The typed text is shown escaped and trimmed, or the word "empty" when nothing was
            // typed.
            return "'" + name.field + "' must be a whole number from " + std::to_string(range.min) +
                   " to " + std::to_string(range.max) + ", not " +
                   (typed.empty() ? "empty" : EscapeControlCharacters(typed)) + ".";
          },
          "Incorrect Setting"};
}

// Required texts all live in the text table, and the field name is the rule's id.
PreferenceRule Required(const std::string& field, const char* text, const char* title) {
  const PreferenceName name{kPrefTextTable, field};
  return {field, {name}, [name](const Lookup& v) { return Trim(v(name)).empty(); }, Says(text),
          title};
}

}  // namespace

const std::vector<PreferenceRule>& CalendarPreferenceRules() {
  // Order matters here, because a window stops at the first rule that fails; the blank title asks
  // rather than refuses, since question is true.
  static const std::vector<PreferenceRule> rules = {
      {"blank title",
       {General("title")},
       [](const Lookup& v) { return Trim(v(General("title"))).empty(); },
       Says("You have not specified a title for this calendar, are you sure you wish to leave "
            "the title blank?"),
       "Calendar Title Empty",
       true},
      {"start page folder",
       {General("html file")},
       [](const Lookup& v) {
         // A start page given without any folder fails, as does a folder that CheckPath rejects
         // once a trailing backslash is added.
         const std::string folder = GetDirectoryPart(v(General("html file")));
         return folder.empty() || !CheckPath(true, AddBackslash(folder));
       },
       Says("The path specified for the initial calendar page is invalid, please check the "
            "file name and location for this setting."),
       ""},
      // A publish of such a folder would send the project and its backup, which hold the
      // server's password. Projects already set up so keep working.
      {"pages folder is project folder",
       {General("html file"), kProjectFileName},
       [](const Lookup& v) {
         // SameFile answers false for a blank path, so a directory part that comes out blank never
         // trips this rule.
         return SameFile(GetDirectoryPart(v(General("html file"))),
                         GetDirectoryPart(v(kProjectFileName)));
       },
       [](const Lookup& v) {
         return "The pages folder may not be the project's own folder: " +
                GetDirectoryPart(v(General("html file"))) +
                "\n\nChoose another folder for the initial calendar page, so that the project "
                "file is never published with the pages.";
       },
       "Incorrect Setting"},
      {"no prefix",
       {General("html prefix")},
       [](const Lookup& v) { return Trim(v(General("html prefix"))).empty(); },
       Says("You must give specify a prefix for calendar page names."),
       ""},
      {"prefix is no file name part",
       {General("html prefix")},
       [](const Lookup& v) { return !IsSafePagePrefix(Trim(v(General("html prefix")))); },
       [](const Lookup& v) {
         return "The prefix for calendar page names (" +
                EscapeControlCharacters(Trim(v(General("html prefix")))) +
                ") must be part of a file name: at most " + std::to_string(kPagePrefixMaxLength) +
                " characters, without / \\ : * ? \" < > |, '..' or control characters.";
       },
       "Incorrect Setting"},
      // Dated pages are named prefix + digits; only a start page named that way could be
      // overwritten by one (a calendar.htm beside the default prefix "ca" never is).
      {"prefix names start page",
       {General("html prefix"), General("html file")},
       [](const Lookup& v) {
         // Dated pages are the prefix followed by digits, so a clash needs a digit right after the
         // prefix. With prefix "ca", "ca12.htm" fails and "calendar.htm" passes.
         const std::string prefix = Trim(v(General("html prefix")));
         const std::string page = GetFileNamePart(v(General("html file")));
         // The size test keeps the index in bounds when the page name equals the prefix.
         return !prefix.empty() && page.rfind(prefix, 0) == 0 && page.size() > prefix.size() &&
                std::isdigit(static_cast<unsigned char>(page[prefix.size()]));
       },
       Says("Due to calendar page naming convention, your initial calendar page must not begin "
            "with the 'Prefix fo additional Calendar Pages' setting.\n\nYou must change either "
            "the prefix value, or the name of the initial calendar page."),
       ""},
      {"return url",
       {General("return url")},
       // The return link is optional: the pages leave it out when there is none.
       [](const Lookup& v) {
         const std::string link = Trim(v(General("return url")));
         return !link.empty() && !BeginsWithHttp(link);
       },
       Says("A return URL must be provided.  This setting must begin with http://, or https://"),
       "Incorrect Setting"},
      {"events per day",
       {General("displayed events")},
       [](const Lookup& v) { return LeadingNumber(v(General("displayed events"))) < 3; },
       Says("You must specify at least 3 events to display per day."),
       "Incorrect Setting"},
      Deletion("page deletion", "delete older pages", "page months to delete",
               "Delete Old Calendar Pages"),
      Deletion("data deletion", "delete older data", "data months to delete",
               "Delete Old Calendar Data"),
  };
  return rules;
}

// Header is checked before footer, matching the order a window reports them.
const std::vector<PreferenceRule>& IncludeFileRules() {
  static const std::vector<PreferenceRule> rules = {Include("Header Include", "header"),
                                                    Include("Footer Include", "footer")};
  return rules;
}

const std::vector<PreferenceRule>& PageTextRules() {
  // The immediately called lambda lets loops fill the static list once.
  static const std::vector<PreferenceRule> rules = [] {
    std::vector<PreferenceRule> list;
    // This makes 24 month names (long and short for 12 months), then 7 weekdays, then 4 labels: 35
    // rules in all.
    for (int m = 1; m <= 12; ++m) {
      list.push_back(Required("monthlong" + std::to_string(m), "You must specify a month name.",
                              "Month Name Required"));
      list.push_back(Required("monthshort" + std::to_string(m),
                              "You must specify a short month name.",
                              "Month Short Name Required"));
    }
    for (int d = 1; d <= 7; ++d)
      list.push_back(Required("weekdaytext" + std::to_string(d), "You must specify weekday name.",
                              "Weekday Name Required"));
    list.push_back(Required("time", "You must specify 'Time' text.", "Time Text Required"));
    list.push_back(
        Required("location", "You must specify 'Location' text.", "Location Text Required"));
    list.push_back(Required("additional events", "You must specify 'Additional Events' text.",
                            "Additional Events Text Required"));
    list.push_back(Required("more details", "You must specify 'More Details' text.",
                            "More Details Text Required"));
    return list;
  }();
  return rules;
}

const std::vector<PreferenceRule>& CalendarLogoRules() {
  static const std::vector<PreferenceRule> rules = {
      {"calendar logo",
       {General("calendar logo"), General("Calendar Use Logo")},
       [](const Lookup& v) {
         // The logo file is checked only while the use-logo flag is set, so a stale path is
         // harmless while it is off.
         return v(General("Calendar Use Logo")) == FlagText(true) &&
                !FileExists(v(General("calendar logo")));
       },
       Says("The logo graphic you have specified is no longer valid, please check the path and "
            "filename"),
       "Invalid Logo"},
      {"calendar logo URL",
       {General("calendar logo URL")},
       [](const Lookup& v) {
         const std::string link = Trim(v(General("calendar logo URL")));
         return !link.empty() && (link.size() < 7 || !BeginsWithHttp(link));
       },
       Says("The URL specified is invalid.  This setting must begin with http://, or https://"),
       "Incorrect Setting"},
  };
  return rules;
}

const std::vector<PreferenceRule>& RangeRules() {
  static const std::vector<PreferenceRule> rules = [] {
    std::vector<PreferenceRule> list;
    // The ranges come from the current version's fields of every table in table order; dates are
    // skipped even when they carry a range.
    for (const std::string& table : PreferenceTables())
      for (const PreferenceField& field : PreferenceFields(table, kVersionNumber))
        if (field.range && field.def.type != FieldType::Date)
          list.push_back(Range(table, field.def.name, *field.range));
    return list;
  }();
  return rules;
}

// This is a linear search matching table and field without regard to case. Range puts the field
// itself first in reads, so front() is always that field.
const PreferenceRule* RangeRuleOf(const PreferenceName& name) {
  for (const PreferenceRule& rule : RangeRules())
    if (EqualsNoCase(rule.reads.front().table, name.table) &&
        EqualsNoCase(rule.reads.front().field, name.field))
      return &rule;
  return nullptr;
}

}  // namespace qc

// Listing the usable templates and making a new template from a calendar's current design.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "project/calendar_preferences.h"

namespace qc {

class CoreContext;

// What the template drop-down shows: the names of the usable templates below
// context.app.TemplateFolder (sorted by name) and the one to select, the last folder name of
// effectiveFolder (which may be missing from names when that template became unusable).
struct TemplateList {
  std::vector<std::string> names;
  std::string current;
};
TemplateList FillTemplateList(CoreContext& context, const std::string& effectiveFolder);

struct CreateTemplateResult {
  enum class Status {
    Created,
    NameTaken,     // a template folder of that name exists (any letter case)
    BadName,       // the name would lead out of the template folder
    NoFolder,      // the folder could not be made
    CopyFailed,    // a skeleton file could not be copied, or template.ini written
  } status = Status::Created;
  std::string name;    // the trimmed name; the dialog adds and selects it when Created
  std::string folder;  // the new template's folder, trailing separator
};

// Makes a template called name (trimmed, not empty) below context.app.TemplateFolder from the
// template sourceTemplate (a folder name there) and the design shown in the preferences
// dialog: the skeleton files are copied, template.ini gets shown's colours, and the
// navigation and month graphics that exist are copied in. Every refusal and failure is
// shown to the user; the dialog stays open unless the result is Created.
CreateTemplateResult CreateTemplate(CoreContext& context, std::string_view name,
                                    std::string_view sourceTemplate,
                                    const CalendarPreferences& shown);

}  // namespace qc

// Which template folder a calendar uses: whether a folder holds a usable template, and the
// fallback when the folder a project names is gone, damaged or outside the template root.
#pragma once

#include <string>

namespace qc {

class CoreContext;

// Whether folder (with or without its trailing separator) is a usable template: it exists,
// lies strictly below context.app.TemplateFolder once "." and ".." steps are resolved, and holds
// template.ini, day.dat and month.dat. Missing optional files (scrmonth.dat, the navigation
// and month graphics) still answer true; the verbose log line then says graphics are missing.
bool ValidateTemplate(CoreContext& context, const std::string& folder);

// The effective template folder (with its trailing separator) of a calendar whose
// preferences store templateDir: the default template when templateDir is blank; templateDir
// itself when it is a usable template; otherwise the template of the same last folder name
// below context.app.TemplateFolder, or else the default template, after a warning to the
// user through context's host. templateDir itself is never changed here.
std::string ResolveTemplateFolder(CoreContext& context, const std::string& templateDir);

}  // namespace qc

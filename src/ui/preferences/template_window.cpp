/*
 * Keeps the typed name and OK state, and creates a template from the preferences window's selected
 * template and shown design.
 */
#include "ui/preferences/template_window.h"

#include "core/text.h"
#include "generator/templates.h"
#include "project/context.h"

namespace qc {

void NewTemplateWindow::SetText(const std::string& typed) {
  text = typed;
  okEnabled_ = !Trim(typed).empty();
  if (!okEnabled_) text.clear();
}

bool NewTemplateWindow::Ok(Context& context, CalendarPrefsWindow& prefs) {
  if (Trim(text).empty()) return false;
  const CreateTemplateResult result =
      CreateTemplate(context, text, prefs.selectedTemplate(), prefs.copy().prefs);
  // Any status other than Created leaves the list unchanged and keeps the window open.
  if (result.status != CreateTemplateResult::Status::Created) return false;
  prefs.AddCreatedTemplate(result.name);
  return true;
}

}  // namespace qc

// The new-template window of the calendar preferences: a name, and a template made from the
// design the preferences dialog shows.
#pragma once

#include <string>

#include "ui/preferences/calendar_prefs_window.h"

namespace qc {

class NewTemplateWindow {
 public:
  const char* caption() const { return " Create New Template Based On Current Settings"; }
  const char* prompt() const { return "Enter the name for this new template, then press OK.."; }
  // Typing: a text of blanks only is cleared, and OK is enabled only with a name.
  void SetText(const std::string& typed);
  bool okEnabled() const { return okEnabled_; }
  // Makes the template from prefs' selected template and shown design; on success the list
  // holds the new name, selected, and true is answered (the window closes).
  bool Ok(Context& context, CalendarPrefsWindow& prefs);

  std::string text;  // at most 25 characters

 private:
  bool okEnabled_ = false;
};

}  // namespace qc

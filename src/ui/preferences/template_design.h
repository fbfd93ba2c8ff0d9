// A template's design as its settings file gives it: the colours, transparency flags and
// pictures a calendar takes when that template is chosen.
#pragma once

#include <string>

#include "project/calendar_preferences.h"

namespace qc {

// Loads the colour objects, body colours and the 23 picture paths of p from folder's
// template.ini (folder with its trailing separator). A missing colour key gives the program's
// default colour; a picture is folder + the trimmed value, and empty when there is no value.
// The link texts are left alone.
void LoadTemplateDesign(const std::string& folder, CalendarPreferences& p);

}  // namespace qc

// What a project's preferences start as when it is opened for the first time.
#pragma once

namespace qc {

struct AppState;
class Database;

// A navigation picture: its field in `pref template` and its key in the [Graphics] section
// of a template's template.ini.
struct PictureField {
  const char* field;
  const char* iniKey;
};
inline constexpr PictureField kPictureFields[] = {
    {"Go Home", "gohome"},       {"Day Back", "dayback"},     {"Go Top", "GoTop"},
    {"Today", "today"},          {"Today X", "todayx"},       {"View Cal", "viewcal"},
    {"View Next", "viewnext"},   {"View Prev", "viewprev"},   {"View Scroll", "viewscroll"},
    {"Month Back", "monthback"}, {"Month Scroll", "monthscroll"},
};

// The start page in the program's html folder, the program's title, and the general
// preferences' missing texts made empty.
void InitialiseGeneralPreferences(Database& db, const AppState& app);
// A new project's texts read as empty texts, never as missing values.
void NullTextsToEmpty(Database& db, const char* table);
// The colours and pictures of the default template's template.ini.
void InitialiseDesignFromDefaultTemplate(Database& db, const AppState& app);

}  // namespace qc

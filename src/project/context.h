// The running program's whole state: the core's (core/context.h) and the open project.
//   ProjectDatabase      the connection to the open project (not open when none is);
//                        app.ProjectPath names its file
//   CalendarPreferences  its preferences, loaded whenever it is opened
//   MeasureTextHeight    how the desktop program measures text on screen (empty elsewhere)
// Each main makes one and hands it down; tests make their own.
#pragma once

#include "core/context.h"
#include "project/calendar_preferences.h"
#include "project/database.h"
#include "project/preference_fonts.h"

namespace qc {

class Context : public CoreContext {
 public:
  Database ProjectDatabase;
  qc::CalendarPreferences CalendarPreferences;
  TextHeightMeasurer MeasureTextHeight;
};

}  // namespace qc

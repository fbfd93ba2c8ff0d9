// The new-template window of the calendar preferences, run modally over parent.
#pragma once

class QWidget;

namespace qc {

class Context;
class CalendarPrefsWindow;

void RunNewTemplateView(QWidget* parent, Context& context, CalendarPrefsWindow& prefs);

}  // namespace qc

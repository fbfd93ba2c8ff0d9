// The four small windows of the calendar preferences (advanced HTML, META texts, the page
// texts of the calendar's language, the calendar logo). Each runs modally over parent and
// edits the preferences window's working copy.
#pragma once

class QWidget;

namespace qc {

class Context;
struct PrefsWorkingCopy;

void RunAdvancedHtmlView(QWidget* parent, Context& context, PrefsWorkingCopy& copy);
void RunMetaTagView(QWidget* parent, PrefsWorkingCopy& copy);
void RunInternationalView(QWidget* parent, Context& context, PrefsWorkingCopy& copy);
void RunCalendarLogoView(QWidget* parent, Context& context, PrefsWorkingCopy& copy);

}  // namespace qc

// The event editor as plain state: the controls of its three tabs, the opening sequence
// (a new event, a stored one, or one occurrence detached from its series), the enabling
// rules between the controls, and OK / New / Copy To with every check in its order. The
// dialog shows this state and copies the person's input back before each command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/dates.h"
#include "project/event_row.h"
#include "ui/event_editor/event_dialogs.h"
#include "ui/event_editor/event_recurrence.h"

namespace qc {

class Context;
class EventHistory;
class MonthWindow;

inline constexpr const char* kGraphicAlignmentTexts[] = {"Left of text", "Right of text",
                                                        "Top of text", "Bottom of text"};
inline constexpr int kEventDetailsTab = 0;
inline constexpr int kEventGraphicTab = 1;
inline constexpr int kEventRecurrenceTab = 2;

// The controls of the first two tabs.
struct EventDetails {
  std::optional<OleDay> eventDate;  // nothing: not a complete date
  std::string fullName, calName, url, description, location, timeZone;
  bool useStartTime = false, useEndTime = false;
  double startTime = 0, endTime = 0;  // fractions of a day
  bool isPrivate = false;
  bool useDefaultNameColor = true, useDefaultTextColor = true;
  std::int32_t nameColor = 0, textColor = 0;  // the swatches
  bool useGraphic = false;
  std::string graphic;
  int graphicAlignment = 1;  // index into kGraphicAlignmentTexts
  std::string graphicUrl, graphicText;
  bool graphicOnScroll = false;
};

// The inputs a refused OK points at.
enum class EditorControl {
  EventDate, FullName, CalName, Location, TimeZone, EndTime, GraphicBrowse, GraphicUrl,
  Recurrence  // see EditorPointer::recurrence
};

struct EditorPointer {
  int tab = kEventDetailsTab;
  EditorControl control = EditorControl::EventDate;
  std::optional<RecurrenceControl> recurrence;
  bool highlight = false;  // focus and select the text (else focus only)
};

class EventEditor {
 public:
  EventEditor(Context& context, EventDialogs& dialogs, MonthWindow* view, EditorRequest request);

  // Where each save is recorded for undo (none: not recorded).
  void SetHistory(EventHistory* history) { history_ = history; }

  // The window's opening sequence: fills every control.
  void Open();

  // The commands. Ok is true when the event was saved (the window then closes); New and
  // CopyTo leave it open.
  bool Ok();
  void New();
  void CopyTo();

  // The enabling rules of the check boxes, as clicking them applies them.
  void SetUseDefaultNameColor(bool on);
  void SetUseDefaultTextColor(bool on);
  void SetUseStartTime(bool on);
  void SetRecurring(bool on);
  void ClearGraphic() { details.graphic.clear(); }

  // Whether a control can be used now.
  bool EndTimeCheckEnabled() const { return details.useStartTime; }
  bool EndTimeEnabled() const { return details.useStartTime && details.useEndTime; }
  bool TimeZoneEnabled() const { return details.useStartTime; }
  bool NamePickerEnabled() const { return !details.useDefaultNameColor; }
  bool TextPickerEnabled() const { return !details.useDefaultTextColor; }
  bool GraphicControlsEnabled() const { return details.useGraphic; }
  bool ClearEnabled() const { return details.useGraphic && !details.graphic.empty(); }
  bool CopyToEnabled() const { return copyToEnabled_; }
  bool RecurringNoteVisible() const { return recurrence.recurring; }
  // The recurrence tab's pattern, range and exception controls.
  bool RecurrenceControlsEnabled() const { return recurrence.recurring; }

  // "Browse..." of the graphic tab: chooses a picture, starting in the folder of the one
  // shown when that folder exists (else the program's folder), asking about a large file
  // (No chooses again). True when details.graphic changed.
  bool BrowseGraphic();
  // The window's help page.
  static constexpr const char* kHelpTopic = "7000";

  const std::string& caption() const { return caption_; }
  // Not empty while the event shown comes from a subscribed feed: it is shown, not saved.
  const std::string& readOnlyNote() const { return readOnlyNote_; }
  // The id of the event shown (-1 while it is a new one).
  std::int32_t editEventId() const { return request_.editEventId; }
  // The event OK saved last, for the opener to select.
  std::optional<std::int32_t> savedEventId() const { return savedId_; }
  // Where the last refused command points.
  const std::optional<EditorPointer>& pointer() const { return pointer_; }

  EventDetails details;
  RecurrenceTab recurrence;
  std::vector<std::string> locations;  // the location list's entries
  std::vector<std::string> timeZones;
  int tab = kEventDetailsTab;

 private:
  void SetEventDefaults();
  void LoadEvent(const EventRow& event);
  bool Checks(OleDay saveDate);
  bool Refuse(int tab, EditorControl control, bool highlight = false);
  void RememberRecent();
  bool Save(OleDay saveDate);

  Context& context_;
  EventDialogs& dialogs_;
  MonthWindow* view_;
  EventHistory* history_ = nullptr;
  EditorRequest request_;
  std::string caption_;
  std::string readOnlyNote_;
  bool copyToEnabled_ = false;
  bool addNewOrCopy_ = false;
  bool cancelNewCopy_ = true;
  std::optional<OleDay> pickedDate_;
  std::optional<std::int32_t> savedId_;
  std::optional<EditorPointer> pointer_;
};

}  // namespace qc

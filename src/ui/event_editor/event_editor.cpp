/*
 * Holds the event editor's data and rules apart from its widgets. Open loads the request into
 * details and recurrence, whether it is a new event, a stored one, a subscribed one or a detached
 * occurrence. The view then edits those fields, and Ok checks them and stores the row and its
 * recurrence exceptions in one transaction recorded in the history. The binding tables let loading
 * and saving copy the same set of fields. New and CopyTo run Ok with addNewOrCopy_ set, then
 * reopen or restore the request.
 */
#include "ui/event_editor/event_editor.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <filesystem>

#include "core/activity_log.h"
#include "core/host.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/utf8_text.h"
#include "project/context.h"
#include "project/event_store.h"
#include "project/subscriptions.h"
#include "ui/common/event_history.h"
#include "ui/event_editor/event_editor_aids.h"
#include "ui/month/month_window.h"

namespace qc {

namespace {

// Which stored field each box of the first two tabs shows (the date and the graphic's
// alignment, which has a range, are handled by hand). Texts are saved trimmed.
template <typename T>
using DetailBinding = std::pair<T EventDetails::*, T EventRow::*>;
// Save also uses this table to trim, so a text field added here is loaded, saved and trimmed with
// no other change.
const DetailBinding<std::string> kTextDetails[] = {
    {&EventDetails::fullName, &EventRow::FullName},     {&EventDetails::calName, &EventRow::CalName},
    {&EventDetails::url, &EventRow::URL},               {&EventDetails::location, &EventRow::Location},
    {&EventDetails::description, &EventRow::Description},
    {&EventDetails::timeZone, &EventRow::TimeZone},     {&EventDetails::graphic, &EventRow::Graphic},
    {&EventDetails::graphicUrl, &EventRow::GraphicURL}, {&EventDetails::graphicText, &EventRow::GraphicText}};
const DetailBinding<bool> kFlagDetails[] = {
    {&EventDetails::useStartTime, &EventRow::UseStartTime},
    {&EventDetails::useEndTime, &EventRow::UseEndTime},
    {&EventDetails::isPrivate, &EventRow::Private},
    {&EventDetails::useDefaultNameColor, &EventRow::UseDefaultEventNameColor},
    {&EventDetails::useDefaultTextColor, &EventRow::UseDefaultEventTextColor},
    {&EventDetails::useGraphic, &EventRow::UseGraphic},
    {&EventDetails::graphicOnScroll, &EventRow::GraphicOnScroll}};
const DetailBinding<double> kTimeDetails[] = {{&EventDetails::startTime, &EventRow::StartTime},
                                              {&EventDetails::endTime, &EventRow::EndTime}};
const DetailBinding<std::int32_t> kColourDetails[] = {
    {&EventDetails::nameColor, &EventRow::EventNameColor},
    {&EventDetails::textColor, &EventRow::EventTextColor}};

// Calls copy(shown, stored) for every binding above.
template <typename Copy>
void ForEachDetail(Copy copy) {
  // There is one loop per table because each has its own member-pointer type; copy must therefore
  // be a generic lambda.
  for (const auto& [shown, stored] : kTextDetails) copy(shown, stored);
  for (const auto& [shown, stored] : kFlagDetails) copy(shown, stored);
  for (const auto& [shown, stored] : kTimeDetails) copy(shown, stored);
  for (const auto& [shown, stored] : kColourDetails) copy(shown, stored);
}

}  // namespace

namespace {

constexpr const char* kOkError = "Error in event editor 'OK': ";

// Puts text first in a recent list unless it is already listed.
void Remember(std::array<std::string, kRecentCount>& recent, const std::string& text) {
  if (text.empty() || std::find(recent.begin(), recent.end(), text) != recent.end()) return;
  std::move_backward(recent.begin(), recent.end() - 1, recent.end());
  recent[0] = text;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

EventEditor::EventEditor(Context& context, EventDialogs& dialogs, MonthWindow* view,
                         EditorRequest request)
    : context_(context), dialogs_(dialogs), view_(view), request_(request) {}

void EventEditor::Open() {
  const CalendarPreferences& prefs = context_.CalendarPreferences;
  // cancelNewCopy_ stays true until an Ok run under addNewOrCopy_ succeeds.
  cancelNewCopy_ = true;
  pointer_.reset();
  if (addNewOrCopy_) addNewOrCopy_ = false;
  tab = kEventDetailsTab;
  details = EventDetails{};
  details.nameColor = prefs.DefEventNameColor;
  details.textColor = prefs.DefEventTextColor;
  // Alignment 1 is the default when no stored value in the range 0..3 replaces it.
  details.graphicAlignment = 1;
  recurrence = RecurrenceTab{};

  std::optional<EventRow> stored;
  readOnlyNote_.clear();
  // A subscribed event loads from its subscription and is read-only. readOnlyNote_ is set only
  // when the event is found, and that note is what makes Ok and New skip saving.
  if (IsSubscribedEventId(request_.editEventId)) {
    caption_ = " Event Editor";
    try {
      if (auto origin = ReadSubscribedEvent(context_.ProjectDatabase, request_.editEventId)) {
        readOnlyNote_ =
            "This event comes from " + origin->subscriptionName + "; change it at its source.";
        stored = std::move(origin->row);
      }
    } catch (const std::exception& e) {
      context_.log.WriteLog(std::string("Error in event editor 'Load': ") + e.what(),
                            kLevelErrorsOnly);
    }
    request_.detachOccurrence = false;  // its series is not the project's to change
    details.eventDate = stored ? stored->WhenDate : request_.activeDate;
  } else if (request_.editEventId == -1) {
    caption_ = " Event Editor - New Event";
    details.eventDate = request_.activeDate;
  } else {
    caption_ = " Event Editor";
    try {
      stored = ReadEvent(context_.ProjectDatabase, request_.editEventId);
    } catch (const std::exception& e) {
      context_.log.WriteLog(std::string("Error in event editor 'Load': ") + e.what(),
                            kLevelErrorsOnly);
    }
    // A vanished event opens as stored: OK then reports it as gone.
    details.eventDate = request_.detachOccurrence ? request_.activeDate
                        : stored                  ? stored->WhenDate
                                                  : request_.activeDate;
  }

  // The choice lists start with the preference's default, followed by each non-empty recent entry.
  // A stored event's own location and time zone replace the defaults in LoadEvent.
  locations.assign(1, prefs.DefaultLocation);
  timeZones.assign(1, prefs.DefaultTimeZone);
  details.location = prefs.DefaultLocation;
  details.timeZone = prefs.DefaultTimeZone;
  for (const std::string& entry : context_.UserSettings.RecentLocations)
    if (!entry.empty()) locations.push_back(entry);
  for (const std::string& entry : context_.UserSettings.RecentTimeZones)
    if (!entry.empty()) timeZones.push_back(entry);

  // eventDate is set on every branch above, so it can be dereferenced here.
  recurrence.SetDefaults(*details.eventDate);
  // SetEventDefaults keeps the colours, date, location and time zone set above and resets
  // everything else.
  if (request_.editEventId == -1) {
    SetEventDefaults();
    copyToEnabled_ = false;
  } else {
    // Copy To is offered only for a stored event of this project, never a subscribed one;
    // SetRecurring below turns it off again for a recurring event.
    copyToEnabled_ = readOnlyNote_.empty();
    if (stored) LoadEvent(*stored);
  }
  // These setters run after loading to apply their rules: a recurring event loses Copy To, and a
  // ticked default-colour flag takes the current preference colour over the stored one.
  SetRecurring(recurrence.recurring);
  SetUseDefaultNameColor(details.useDefaultNameColor);
  SetUseDefaultTextColor(details.useDefaultTextColor);
}

void EventEditor::SetEventDefaults() {
  const std::int32_t nameColor = details.nameColor, textColor = details.textColor;
  const std::string location = details.location, timeZone = details.timeZone;
  const std::optional<OleDay> date = details.eventDate;
  details = EventDetails{};
  details.eventDate = date;
  details.nameColor = nameColor;
  details.textColor = textColor;
  details.location = location;
  details.timeZone = timeZone;
  details.graphicOnScroll = context_.CalendarPreferences.ScrollingPageEventGraphic;
  recurrence.recurring = false;
  recurrence.pattern = RecurPattern::Daily;
  recurrence.exceptions.clear();
  recurrence.rangeCheck = false;
}

void EventEditor::LoadEvent(const EventRow& e) {
  // Every bound field is copied. A stored alignment outside 0..3 is ignored and the default 1 is
  // kept.
  ForEachDetail([&](auto shown, auto stored) { details.*shown = e.*stored; });
  if (e.GraphicAlignment >= 0 && e.GraphicAlignment <= 3) details.graphicAlignment = e.GraphicAlignment;
  if (request_.detachOccurrence) {
    request_.editEventId = -1;  // the occurrence is saved as a new single event
    recurrence.recurring = false;
    return;
  }
  // A missing or zero RecurValue means the event does not recur. Exceptions are read from the
  // table matching the id's kind. If the read fails, the error is logged and the recurrence loads
  // with no exceptions.
  if (e.RecurValue.value_or(0) != 0) {
    std::vector<RecurrenceException> rows;
    try {
      rows = ReadExceptions(context_.ProjectDatabase, e.EventId,
                            IsSubscribedEventId(e.EventId) ? ExceptionTable::Subscribed
                                                           : ExceptionTable::Events);
    } catch (const std::exception& error) {
      context_.log.WriteLog(std::string("Error in event editor 'Load': ") + error.what(),
                            kLevelErrorsOnly);
    }
    recurrence.Load(e, rows);
  } else {
    recurrence.recurring = false;
    recurrence.pattern = RecurPattern::Daily;
  }
}

void EventEditor::SetUseDefaultNameColor(bool on) {
  details.useDefaultNameColor = on;
  if (on) details.nameColor = context_.CalendarPreferences.DefEventNameColor;
}

void EventEditor::SetUseDefaultTextColor(bool on) {
  details.useDefaultTextColor = on;
  if (on) details.textColor = context_.CalendarPreferences.DefEventTextColor;
}

// An end time needs a start time, so turning the start time off also turns the end time off.
void EventEditor::SetUseStartTime(bool on) {
  details.useStartTime = on;
  if (!on) details.useEndTime = false;
}

void EventEditor::SetRecurring(bool on) {
  recurrence.recurring = on;
  // Copy To is allowed only for a stored, non-recurring event.
  if (!on) recurrence.range = RangeChoice::Never;
  copyToEnabled_ = !on && request_.editEventId != -1;
}

// The chooser opens in the current graphic's folder if that folder exists, else in the program's
// folder. Answering No to the size question reopens the chooser. Cancelling, or an empty path,
// returns false and leaves details.graphic unchanged.
bool EventEditor::BrowseGraphic() {
  Host& host = context_.host();
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(details.graphic).parent_path();
  FileChoice choice;
  choice.filter = kGraphicFilter;
  choice.initialFolder = !details.graphic.empty() && std::filesystem::is_directory(folder, ec)
                             ? folder.string()
                             : context_.app.AppFolder;
  choice.mustExist = true;
  for (;;) {
    const std::optional<std::string> path = host.ChooseFile(choice);
    if (!path || path->empty()) return false;
    const std::uintmax_t bytes = std::filesystem::file_size(*path, ec);
    // If the size cannot be read, no question is asked and the file is accepted.
    const std::string question = ec ? std::string() : GraphicSizeQuestion(bytes);
    if (!question.empty() &&
        host.Ask(question, kProgramTitle, Buttons::YesNo, Icon::Question) != Answer::Yes)
      continue;
    details.graphic = *path;
    return true;
  }
}

// Refuse always returns false, so a check can end with return Refuse(...). pointer_ tells the view
// which tab and control to point at.
bool EventEditor::Refuse(int toTab, EditorControl control, bool highlight) {
  tab = toTab;
  pointer_ = EditorPointer{toTab, control, std::nullopt, highlight};
  return false;
}

// The checks run in a fixed order: date, names, lengths, end time, graphic, recurrence, then the
// details notice. The first failure ends the checks.
bool EventEditor::Checks(OleDay saveDate) {
  Host& host = context_.host();
  const EventDetails& d = details;
  if (!d.eventDate) {
    host.Message("The event date is not valid, please specify the complete event date!",
                 "Invalid Recurrence Pattern", Icon::Warning);
    // A missing date keeps the current tab unless it is the graphic tab, which has no date box, in
    // which case the details tab is chosen.
    return Refuse(tab == kEventGraphicTab ? kEventDetailsTab : tab, EditorControl::EventDate);
  }
  const std::string fullName = Trim(d.fullName), calName = Trim(d.calName);
  if (fullName.empty() || calName.empty()) {
    host.Message(
        "You must specify a Full Event Name and Short Cal Name to save this event, please "
        "complete these fields.",
        "Incomplete Event", Icon::Warning);
    return Refuse(kEventDetailsTab,
                  fullName.empty() ? EditorControl::FullName : EditorControl::CalName);
  }
  // A trimmed text longer than its field: the message names the field and the length.
  const auto tooLong = [&](const std::string& text, std::size_t limit, const char* field,
                           EditorControl control) {
    // Length is counted in UTF-8 characters, not bytes, after trimming: a 101-character location
    // fails the 100 limit.
    const std::size_t length = Utf8Length(Trim(text));
    if (length <= limit) return false;
    Refuse(kEventDetailsTab, control, true);
    host.Message(std::string("The ") + field + " field for an event may not exceed " +
                     std::to_string(limit) + " characters in length, you have entered " +
                     std::to_string(length) + ". Please shorten this field",
                 "Field Too Long", Icon::Warning);
    return true;
  };
  if (tooLong(d.location, 100, "location", EditorControl::Location)) return false;
  if (tooLong(d.timeZone, 30, "time zone", EditorControl::TimeZone)) return false;
  // An end time before the start time is only a question: answering Yes keeps it, for events that
  // end after midnight.
  if (d.useEndTime && d.endTime < d.startTime &&
      host.Ask("The event end time is set to a time before the start time.  This may occur if "
               "the end time is meant to be after midnight.\r\n\r\nDo you want to keep the "
               "current settings?",
               kProgramTitle, Buttons::YesNo, Icon::Question) != Answer::Yes)
    return Refuse(kEventDetailsTab, EditorControl::EndTime);
  if (d.useGraphic) {
    if (!CheckPath(false, d.graphic)) {
      tab = kEventGraphicTab;
      host.Message("The event graphic specified for this event (" + d.graphic +
                       ") is no longer valid, please correct the path to this file, or disable "
                       "the graphic for this event.",
                   "Invalid Event Graphic", Icon::Warning);
      return Refuse(kEventGraphicTab, EditorControl::GraphicBrowse);
    }
    const std::string url = Trim(d.graphicUrl);
    // A non-empty graphic URL must begin with one of the four listed prefixes.
    if (!url.empty() &&
        (url.size() < 6 || !(StartsWith(url, "http://") || StartsWith(url, "https://") ||
                             StartsWith(url, "ftp://") || StartsWith(url, "mailto:")))) {
      host.Message("The graphic 'when clicked' URL for this event is not valid. This setting "
                   "must begin with http://, https://, ftp://, or mailto:",
                   "Incorrect Setting", Icon::Warning);
      return Refuse(kEventGraphicTab, EditorControl::GraphicUrl, true);
    }
  }
  if (recurrence.recurring) {
    // recurrence.Check returns the control to point at when the pattern fails; the current year
    // comes from the context's clock.
    if (const auto control = recurrence.Check(saveDate, SplitDay(context_.clock.Today()).year, host)) {
      Refuse(kEventRecurrenceTab, EditorControl::Recurrence, true);
      pointer_->recurrence = control;
      return false;
    }
  }
  // The notice appears only while the setting is on and the event has no URL, description,
  // location, start time or graphic. Answering No cancels the save without pointing at any
  // control.
  if (context_.UserSettings.EventDetailsWarning && Trim(d.url).empty() &&
      Trim(d.description).empty() && Trim(d.location).empty() && !d.useStartTime &&
      !d.useGraphic) {
    const DetailsNoticeAnswer answer = dialogs_.AskDetailsMissing();
    if (!answer.yes) return false;
    if (answer.dontShowAgain) context_.UserSettings.EventDetailsWarning = false;
  }
  return true;
}

void EventEditor::RememberRecent() {
  Remember(context_.UserSettings.RecentLocations, Trim(details.location));
  Remember(context_.UserSettings.RecentTimeZones, Trim(details.timeZone));
}

// An existing row is read again so columns outside the binding tables keep their stored values. A
// row that has vanished is reported and nothing is saved.
bool EventEditor::Save(OleDay saveDate) {
  Database& db = context_.ProjectDatabase;
  EventRow row;
  if (request_.editEventId != -1) {
    std::optional<EventRow> stored = ReadEvent(db, request_.editEventId);
    if (!stored) {
      context_.host().Message(
          "Unexpected end of database records while trying to update record.  This event may "
          "have already been deleted by another user.",
          kProgramTitle, Icon::Warning);
      return false;
    }
    row = *stored;
  } else {
    row = EventRow{};
  }
  row.WhenDate = saveDate;
  ForEachDetail([&](auto shown, auto stored) { row.*stored = details.*shown; });
  // This second pass overwrites the texts the previous line copied, storing them trimmed.
  for (const auto& [shown, stored] : kTextDetails) row.*stored = Trim(details.*shown);
  row.GraphicAlignment = details.graphicAlignment;
  recurrence.Write(row);
  if (request_.editEventId == -1) {
    // A new event gets its id here, so a later Ok in the same editor updates that row instead of
    // inserting again. Exceptions are always replaced as a whole set.
    request_.editEventId = InsertEvent(db, row);
  } else {
    UpdateEvent(db, row);
  }
  ReplaceExceptions(db, request_.editEventId, recurrence.ExceptionRows(request_.editEventId));
  savedId_ = request_.editEventId;
  return true;
}

// A read-only event closes without saving. A date picked by Copy To takes the place of the event's
// own date.
bool EventEditor::Ok() {
  pointer_.reset();
  if (!readOnlyNote_.empty()) return true;  // closes; the feed's event is never saved
  const std::optional<OleDay> saveDate = pickedDate_ ? pickedDate_ : details.eventDate;
  if (!Checks(saveDate.value_or(0))) return false;
  try {
    const char* verb = pickedDate_                  ? "Copy"
                       : request_.detachOccurrence  ? "Detach"
                       : request_.editEventId == -1 ? "Add"
                                                    : "Edit";
    const bool saved = RecordStep(
        history_, context_.ProjectDatabase,
        {request_.editEventId, request_.detachOccurrence ? request_.detachSeriesId : -1}, verb, [&] {
          // One transaction: the detach exception, the row and its exceptions are stored
          // together or not at all, and the file is synced once.
          Transaction transaction(context_.ProjectDatabase);
          if (request_.detachOccurrence)
            AddException(context_.ProjectDatabase,
                         {request_.detachSeriesId, request_.detachDate, false, 0});
          RememberRecent();
          // If Save returns false, the transaction is not committed and nothing from this step is
          // stored.
          if (!Save(*saveDate)) return false;
          transaction.Commit();
          return true;
        });
    if (!saved) return false;
    // Once the occurrence is stored as its own event, a later Ok edits that event as a plain one.
    request_.detachOccurrence = false;
  } catch (const std::exception& e) {
    // A failing statement ends the command; what was already stored stays stored.
    context_.log.WriteLog(kOkError + std::string(e.what()), kLevelErrorsOnly);
    return false;
  }
  if (view_) view_->Redisplay();
  if (addNewOrCopy_) {
    // Setting cancelNewCopy_ to false tells New that the save succeeded.
    cancelNewCopy_ = false;
    return true;
  }
  return true;
}

// If the save fails, the editor stays as it is. Otherwise a new event opens on the date just
// saved.
void EventEditor::New() {
  if (!readOnlyNote_.empty()) return;
  addNewOrCopy_ = true;
  cancelNewCopy_ = true;
  Ok();
  addNewOrCopy_ = false;
  if (cancelNewCopy_) return;
  request_.editEventId = -1;
  request_.detachOccurrence = false;
  request_.activeDate = details.eventDate.value_or(request_.activeDate);
  Open();
}

// The id is set to -1 so Save inserts a copy on the picked date. Afterwards the id and savedId_
// are put back, so the editor still shows, and reports, the original event.
void EventEditor::CopyTo() {
  if (!copyToEnabled_) return;
  const std::optional<OleDay> picked =
      dialogs_.PickDate(kCopyToCaption, details.eventDate.value_or(request_.activeDate));
  if (!picked) return;
  const std::int32_t shown = request_.editEventId;
  request_.editEventId = -1;
  addNewOrCopy_ = true;
  pickedDate_ = picked;
  const std::optional<std::int32_t> saved = savedId_;
  Ok();
  savedId_ = saved;
  pickedDate_.reset();
  addNewOrCopy_ = false;
  request_.editEventId = shown;
}

}  // namespace qc

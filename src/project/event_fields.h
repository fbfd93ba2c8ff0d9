// The fields of `events` (and `EventsTemp`), each described once: the schema, the writes
// and the reads of an EventRow are all made from this table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "project/event_row.h"
#include "project/schema.h"

namespace qc {

// Where an EventRow keeps a field. OleDay and the colours are ints; the field type tells
// how a stored value becomes one (a date keeps its whole days only).
using EventMember =
    std::variant<std::string EventRow::*, int EventRow::*, bool EventRow::*, double EventRow::*,
                 std::optional<int> EventRow::*, std::optional<std::string> EventRow::*>;

// What a field says about its event: the key, the date, the event's own details (what
// copying an event to another date carries), its recurrence, and the generation mark.
enum class EventFieldKind { Key, Date, Detail, Recurrence, Mark };

struct EventField {
  const char* name;  // as the current version names it
  FieldType type;
  EventMember member;
  EventFieldKind kind = EventFieldKind::Detail;
  // The name before version 102, where the field had another one.
  const char* formerName = nullptr;
};

// In the table's order. The first, `Event ID`, is the key; a fresh row's Yes/No fields
// hold 0 and its other fields are empty.
inline const EventField kEventFields[] = {
    {"Event ID", FieldType::Long, &EventRow::EventId, EventFieldKind::Key},
    {"Full Name", FieldType::Text, &EventRow::FullName},
    {"Cal Name", FieldType::Text, &EventRow::CalName},
    {"Description", FieldType::Memo, &EventRow::Description},
    {"URL", FieldType::Text, &EventRow::URL},
    {"Location", FieldType::Text, &EventRow::Location},
    {"Time Zone", FieldType::Text, &EventRow::TimeZone},
    {"When Date", FieldType::Date, &EventRow::WhenDate, EventFieldKind::Date},
    {"Use Start Time", FieldType::YesNo, &EventRow::UseStartTime},
    {"Start Time", FieldType::Date, &EventRow::StartTime},
    {"Use End Time", FieldType::YesNo, &EventRow::UseEndTime},
    {"End Time", FieldType::Date, &EventRow::EndTime},
    {"Private", FieldType::YesNo, &EventRow::Private},
    {"Use Default Event Name Color", FieldType::YesNo, &EventRow::UseDefaultEventNameColor},
    {"Event Name Color", FieldType::Colour, &EventRow::EventNameColor},
    {"Use Default Event Text Color", FieldType::YesNo, &EventRow::UseDefaultEventTextColor},
    {"Event Text Color", FieldType::Colour, &EventRow::EventTextColor},
    {"Use Graphic", FieldType::YesNo, &EventRow::UseGraphic},
    {"Graphic", FieldType::Text, &EventRow::Graphic},
    {"Graphic Alignment", FieldType::Byte, &EventRow::GraphicAlignment},
    {"Graphic URL", FieldType::Text, &EventRow::GraphicURL},
    {"Graphic Text", FieldType::Text, &EventRow::GraphicText},
    {"Graphic On Scroll", FieldType::YesNo, &EventRow::GraphicOnScroll},
    {"RecurValue", FieldType::Integer, &EventRow::RecurValue, EventFieldKind::Recurrence, "Frequency"},
    {"Recur0", FieldType::Integer, &EventRow::Recur0, EventFieldKind::Recurrence, "DateMod0"},
    {"Recur1", FieldType::Integer, &EventRow::Recur1, EventFieldKind::Recurrence, "DateMod1"},
    {"Recur2", FieldType::Integer, &EventRow::Recur2, EventFieldKind::Recurrence, "DateMod2"},
    {"RecurDays", FieldType::Text, &EventRow::RecurDays, EventFieldKind::Recurrence, "Day String"},
    {"RecurTimes", FieldType::Integer, &EventRow::RecurTimes, EventFieldKind::Recurrence, "Occurences"},
    {"RecurEnd", FieldType::Date, &EventRow::RecurEnd, EventFieldKind::Recurrence, "End Date"},
    {"changed", FieldType::YesNo, &EventRow::Changed, EventFieldKind::Mark},
};

// Copies the Detail fields of from into to, leaving to's key, date, recurrence and mark.
inline void CopyEventDetails(const EventRow& from, EventRow& to) {
  for (const EventField& field : kEventFields)
    if (field.kind == EventFieldKind::Detail)
      std::visit([&](auto member) { to.*member = from.*member; }, field.member);
}

}  // namespace qc

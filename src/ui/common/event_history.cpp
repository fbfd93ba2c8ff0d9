/*
 * Compares, reads and writes event images for the undo history. EventStepRecorder reads the images
 * of the events a change may touch before the change runs and again in Finish, keeping only the
 * ids whose rows differ. EventStep::Apply checks that the database still holds the expected side
 * of each image, then writes the other side in one transaction. Images are kept sorted by event id
 * throughout, which the binary search in Find relies on.
 */
#include "ui/common/event_history.h"

#include <algorithm>
#include <map>
#include <variant>

#include "project/database.h"
#include "project/event_fields.h"
#include "project/event_store.h"

namespace qc {
namespace {

bool SameRow(const EventRow& a, const EventRow& b) {
  // Compares every field listed in kEventFields through its member pointer, so a field absent from
  // that list never counts as a change.
  for (const EventField& field : kEventFields) {
    const bool same = std::visit([&](auto member) { return a.*member == b.*member; }, field.member);
    if (!same) return false;
  }
  return true;
}

bool SameExceptions(const std::vector<RecurrenceException>& a,
                    const std::vector<RecurrenceException>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const RecurrenceException& x, const RecurrenceException& y) {
                      // EndDate is compared only for range exceptions, and the two lists must
                      // match element by element in the same order.
                      return x.EventId == y.EventId && x.StartDate == y.StartDate &&
                             x.IsRange == y.IsRange && (!x.IsRange || x.EndDate == y.EndDate);
                    });
}

bool SameRow(const std::optional<EventRow>& a, const std::optional<EventRow>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || SameRow(*a, *b);
}

bool SameImage(const EventImage& a, const EventImage& b) {
  return SameRow(a.row, b.row) && SameExceptions(a.exceptions, b.exceptions);
}

EventImage ReadImage(Database& db, std::int32_t id) {
  return {id, ReadEvent(db, id), ReadExceptions(db, id)};
}

// Every event's image, by id; an id with exception rows but no event row counts too.
std::vector<EventImage> ReadAllImages(Database& db) {
  std::map<std::int32_t, EventImage> images;
  // The map keeps ids ascending, so the returned vector is sorted as Find needs; images[id]
  // creates an image with no row for exception rows whose event has no events row.
  for (EventRow& row : ReadAllEvents(db)) images[row.EventId] = {row.EventId, std::move(row), {}};
  for (auto& [id, exceptions] : ReadAllExceptions(db)) {
    images[id].eventId = id;
    images[id].exceptions = std::move(exceptions);
  }
  std::vector<EventImage> all;
  for (auto& entry : images) all.push_back(std::move(entry.second));
  return all;
}

std::int64_t HighestEventId(Database& db) {
  // An empty table gives 0, so every id above 0 counts as added later.
  return db.QueryInt("SELECT max(\"Event ID\") FROM \"events\"").value_or(0);
}

const EventImage* Find(const std::vector<EventImage>& images, std::int32_t id) {
  const auto at = std::lower_bound(images.begin(), images.end(), id,
                                   [](const EventImage& image, std::int32_t key) { return image.eventId < key; });
  return at != images.end() && at->eventId == id ? &*at : nullptr;
}

std::string EventName(const EventImage& before, const EventImage& after) {
  const std::optional<EventRow>& row = after.row ? after.row : before.row;
  if (!row) return "";
  return row->CalName.empty() ? row->FullName : row->CalName;
}

}  // namespace

std::optional<std::size_t> LastStepChangedElsewhere(Database& db,
                                                    const std::vector<const EventStep*>& steps,
                                                    std::size_t done) {
  std::map<std::int32_t, const EventImage*> expected;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    if (k < done) {
      // Done steps overwrite one another in order, so each event expects the after-rows of the
      // last done step touching it; undone steps only fill ids still missing, giving the
      // before-rows of the first undone one.
      for (const EventImage& image : steps[k]->after()) expected[image.eventId] = &image;
    } else {
      for (const EventImage& image : steps[k]->before()) expected.try_emplace(image.eventId, &image);
    }
  }
  std::vector<std::int32_t> changed;
  for (const auto& [id, image] : expected)
    if (!SameImage(ReadImage(db, id), *image)) changed.push_back(id);
  // Example: with steps 0..2 and done = 2, if event 7 is touched by steps 0 and 2 and changed in
  // the file, expected holds step 0's after-rows and this backward scan returns 2, the last step
  // touching 7.
  for (std::size_t k = steps.size(); k-- > 0;) {
    for (const EventImage& image : steps[k]->after())
      if (std::binary_search(changed.begin(), changed.end(), image.eventId)) return k;
  }
  return std::nullopt;
}

void EventStep::Apply(Database& db, const std::vector<EventImage>& expected,
                      const std::vector<EventImage>& images) {
  db.PrepareToWrite();
  Transaction transaction(db);
  // Read inside the transaction that writes: nobody can change them in between.
  for (const EventImage& image : expected) {
    const EventImage stored = ReadImage(db, image.eventId);
    // Every expected image is checked before anything is written, so a conflict throws with
    // nothing changed and the transaction never commits.
    if (SameImage(stored, image)) continue;
    // Named as the window showed it, else as the step leaves it, else as the file has it.
    const EventImage* target = Find(images, image.eventId);
    std::string name = EventName(target ? *target : image, image);
    if (name.empty()) name = EventName(stored, stored);
    throw StepConflict(name);
  }
  for (const EventImage& image : images) {
    // An image without a row deletes the event; in either case its exception rows are then
    // replaced with the image's list.
    if (image.row)
      PutEvent(db, *image.row);
    else
      DeleteEvent(db, image.eventId);
    ReplaceExceptions(db, image.eventId, image.exceptions);
  }
  transaction.Commit();
}

EventStepRecorder::EventStepRecorder(Database& db, std::vector<std::int32_t> touched)
    : db_(db), touched_(std::move(touched)) {
  // Sorted and made unique so Find's binary search works on before_; ids of 0 or below are
  // dropped.
  std::sort(touched_.begin(), touched_.end());
  touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
  std::erase_if(touched_, [](std::int32_t id) { return id <= 0; });
  for (const std::int32_t id : touched_) before_.push_back(ReadImage(db_, id));
  // Read before the change so that Finish can find the events it added by their higher ids.
  highestId_ = HighestEventId(db_);
}

EventStepRecorder::EventStepRecorder(Database& db, AllEvents)
    : db_(db), all_(true), before_(ReadAllImages(db)) {}

std::optional<EventStep> EventStepRecorder::Finish(const std::string& verb) {
  std::vector<EventImage> now;
  if (all_) {
    now = ReadAllImages(db_);
  } else {
    std::vector<std::int32_t> ids = touched_;
    // Ids are never reused, so every row above the highest id before the change is new.
    Statement added = db_.Prepare("SELECT \"Event ID\" FROM \"events\" WHERE \"Event ID\" > ?1");
    added.Bind(1, highestId_);
    while (added.Step()) ids.push_back(static_cast<std::int32_t>(added.Int(0)));
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (const std::int32_t id : ids) now.push_back(ReadImage(db_, id));
  }
  // Every id of either side, in order: an id missing on one side had no rows there.
  std::vector<EventImage> before, after;
  const auto keep = [&](std::int32_t id) {
    // An id missing on one side compares as an image with no row and no exceptions, so an event
    // absent on both sides is dropped like any unchanged one.
    const EventImage* was = Find(before_, id);
    const EventImage* is = Find(now, id);
    EventImage none{id, std::nullopt, {}};
    if (SameImage(was ? *was : none, is ? *is : none)) return;
    // before and after stay aligned by index, and both hold each changed id in ascending order.
    before.push_back(was ? *was : none);
    after.push_back(is ? *is : none);
  };
  std::vector<std::int32_t> ids;
  for (const auto* side : {&before_, &now})
    for (const EventImage& image : *side) ids.push_back(image.eventId);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  for (const std::int32_t id : ids) keep(id);
  // Nothing differs, so no step is made.
  if (after.empty()) return std::nullopt;

  // Named by the events it added, else by those whose own row changed: an import also
  // fills in texts of the events already there, and a detached day changes only its
  // series' exception dates beside the one new event.
  std::vector<std::size_t> added, rowsChanged;
  for (std::size_t k = 0; k < after.size(); ++k) {
    if (!before[k].row && after[k].row) added.push_back(k);
    if (!SameRow(before[k].row, after[k].row)) rowsChanged.push_back(k);
  }
  // An import that adds 120 events and fills in texts of 5 others counts the 120, giving "Import
  // of 120 events". When no row was added or changed, only exception rows changed, and the first
  // changed id names the step.
  const std::vector<std::size_t>& counted = added.empty() ? rowsChanged : added;
  const std::size_t named = counted.empty() ? 0 : counted.front();
  const std::string name = counted.size() > 1
                               ? verb + " of " + std::to_string(counted.size()) + " events"
                               : verb + " '" + EventName(before[named], after[named]) + "'";
  return EventStep(name, std::move(before), std::move(after));
}

}  // namespace qc

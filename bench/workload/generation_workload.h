// A large calendar for measuring whole generation runs: single events spread over the
// window and recurring events of every kind, some counted, some with end dates, most
// with exceptions. The same size and anchor always give the same events.
#pragma once

#include <cstdint>
#include <string>

#include "core/dates.h"
#include "project/database.h"

namespace qc::bench {

struct WorkloadSize {
  int singleEvents = 2000;
  int recurringEvents = 500;
  int monthsEachSide = 18;  // single events lie within this many months of the anchor
};

struct WorkloadCounts {
  int singleEvents = 0;
  int recurringEvents = 0;
  int exceptions = 0;
  int privateEvents = 0;
};

// Adds the workload's events and exceptions to db in one transaction. anchor is any day
// of the month the window is centred on. Throws DatabaseError when the engine fails.
WorkloadCounts FillGenerationWorkload(Database& db, OleDay anchor, const WorkloadSize& size);

// Sets one field of a one-row preference table ("pref general", ...). value is stored as
// an integer when it reads as one, else as text. False when the table or field does not
// exist (nothing is changed).
bool SetPreference(Database& db, const std::string& table, const std::string& field,
                   const std::string& value);

}  // namespace qc::bench

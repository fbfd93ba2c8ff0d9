// Storing a run's occurrences in `EventsTemp` while its pages are written. The pages are
// made from the occurrences in memory; the table is only the record of them that a later
// publish reads. Storing it means encrypting every page of a large table, so it is done
// on a second connection on another thread, and finished before the run reads or writes
// the project again: while the other connection commits, the file cannot be read.
#pragma once

#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "generator/events_temp_sync.h"
#include "project/database.h"

namespace qc {

class EventsTempStore {
 public:
  // Starts SyncEventsTemp(db, source, sharedFields, copies, digest) on a second connection
  // opened with key. Where the table already holds the rows, nothing is started.
  EventsTempStore(Database& db, const std::string& key, std::string source,
                  std::vector<std::string> sharedFields, std::vector<OccurrenceCopy> copies,
                  std::string digest);
  // Waits for the work (its outcome then counts for nothing: the run has failed).
  ~EventsTempStore();
  EventsTempStore(const EventsTempStore&) = delete;
  EventsTempStore& operator=(const EventsTempStore&) = delete;

  // Waits until the table holds the rows. When the second connection could not store them
  // (it could not be opened, or the file refused it), they are stored on db after all, so
  // the failure is the one the run's own connection meets. Throws DatabaseError then.
  void Finish();

 private:
  Database& db_;
  std::string source_;
  std::vector<std::string> fields_;
  std::vector<OccurrenceCopy> copies_;
  std::string digest_;
  bool done_ = false;
  bool stored_ = false;  // by the second connection
  Database second_;      // opened and used by the worker only, until it is joined
  std::thread worker_;
};

}  // namespace qc

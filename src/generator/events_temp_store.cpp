#include "generator/events_temp_store.h"

#include "generator/events_temp_digest.h"

namespace qc {

EventsTempStore::EventsTempStore(Database& db, const std::string& key, std::string source,
                                 std::vector<std::string> sharedFields,
                                 std::vector<OccurrenceCopy> copies, std::string digest)
    : db_(db),
      source_(std::move(source)),
      fields_(std::move(sharedFields)),
      copies_(std::move(copies)),
      digest_(std::move(digest)) {
  if (KeptEventsTempDigest(db_) == digest_) {
    done_ = true;
    return;
  }
  // A connection to a file on disk only: an in-memory project has no second one. Nor can a
  // second connection write while this one holds a transaction open.
  if (db_.Path().empty() || db_.Path() == ":memory:" || db_.InTransaction()) return;
  // The second connection derives its key and checks the file before its first write on
  // the worker too: the pages need none of that.
  worker_ = std::thread([this, key] {
    try {
      second_ = db_.OpenAlongside(key);
      SyncEventsTemp(second_, source_, fields_, copies_, digest_);
      stored_ = true;
    } catch (...) {
      // Finish tries again on the run's own connection, which reports what fails.
    }
  });
}

EventsTempStore::~EventsTempStore() {
  if (worker_.joinable()) worker_.join();
}

void EventsTempStore::Finish() {
  if (worker_.joinable()) worker_.join();
  second_.Close();
  if (done_) return;
  done_ = true;
  if (stored_) {
    // The file was found sound before the rows were written: the run's own writes to come
    // (the feed's digest, the calendar's token) need not read it all again.
    db_.AdoptWriteCheck(second_);
  } else {
    SyncEventsTemp(db_, source_, fields_, copies_, digest_);
  }
}

}  // namespace qc

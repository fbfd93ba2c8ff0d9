/*
 * Wraps the SQLite engine and its key calls in Database, Statement and Transaction. Each engine
 * error becomes a DatabaseError whose DbFailure class DescribeFailure turns into a user message.
 * Database::Open checks the path, opens the file, installs a busy handler that reports its waits
 * through BusyWait's notice, applies the key and proves it with a first read. Each statement that
 * can write first passes PrepareToWrite, which checks the file's integrity once per connection.
 * After that it allows writes for good or, for a damaged or foreign file, refuses them all with
 * the same error. Transactions nest through a savepoint.
 */
#include "project/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "core/text.h"

namespace qc {

namespace detail {

// The state of a connection's waits for a file held elsewhere.
struct BusyState {
  // The Database and each of its Statements hold this state through a shared_ptr, so the address
  // given to sqlite3_busy_handler stays valid when the Database is moved.
  BusyWait wait;
  std::chrono::steady_clock::time_point since;  // when the current wait began
  bool waiting = false;                          // the notice has heard of a wait

  // Tells the notice once that a reported wait has ended; with no wait pending it does nothing.
  void Over() {
    if (!waiting) return;
    waiting = false;
    if (wait.notice) wait.notice(false);
  }
};

namespace {

// The engine's busy handler: count is how often it was called for this attempt. Most holds
// are another program's short write, so the first pauses are short; none runs past the limit.
int WaitWhileBusy(void* state, int count) {
  using namespace std::chrono;
  // Returning 0 lets the engine give up with SQLITE_BUSY; returning 1 makes it try again.
  auto& busy = *static_cast<BusyState*>(state);
  // A limit of zero or less means no waiting at all, and the notice hears of nothing.
  if (busy.wait.limit <= milliseconds(0)) return 0;
  const steady_clock::time_point now = steady_clock::now();
  // Each new attempt restarts the clock, so the limit applies per attempt.
  if (count == 0) busy.since = now;
  if (!busy.waiting) {
    busy.waiting = true;
    if (busy.wait.notice) busy.wait.notice(true);
  }
  const steady_clock::duration left = busy.since + busy.wait.limit - now;
  if (left <= steady_clock::duration::zero()) return 0;
  // The pauses grow with count and stay at 50 ms from the tenth call on. The first ten sleep 178
  // ms in all, each cut to the time left before the limit.
  static constexpr int kPausesMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50};
  const milliseconds pause(kPausesMs[std::min<std::size_t>(static_cast<std::size_t>(count),
                                                           std::size(kPausesMs) - 1)]);
  std::this_thread::sleep_for(std::min<steady_clock::duration>(pause, left));
  return 1;
}

}  // namespace
}  // namespace detail

namespace {

namespace fs = std::filesystem;

// Called after each engine call that may have waited, so a notice that heard of a wait also hears
// that it ended.
void EndWait(detail::BusyState* busy) {
  if (busy && busy->waiting) busy->Over();
}

DbFailure Classify(int rc) {
  // The low byte is the primary result code, so extended codes such as SQLITE_IOERR_SHORT_READ
  // fall into their family here.
  switch (rc & 0xff) {
    case SQLITE_NOTADB: return DbFailure::NotADatabase;
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return DbFailure::Damaged;
    case SQLITE_BUSY: return DbFailure::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM: return DbFailure::ReadOnly;
    case SQLITE_FULL: return DbFailure::Full;
    case SQLITE_CANTOPEN: return DbFailure::Missing;
    case SQLITE_IOERR:
      // A short read is a file cut off in the middle of a page.
      return rc == SQLITE_IOERR_SHORT_READ ? DbFailure::Damaged : DbFailure::Other;
    default: return DbFailure::Other;
  }
}

[[noreturn]] void Throw(sqlite3* db, int rc, std::string_view context) {
  std::string what(context);
  what += ": ";
  // The connection's own message is the more specific one; without a connection only the code's
  // generic text is left.
  what += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  throw DatabaseError(Classify(rc), rc, what);
}

}  // namespace

// ---- Statement ----

Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      stmt_(std::exchange(other.stmt_, nullptr)),
      busy_(std::exchange(other.busy_, nullptr)),
      firstOfName_(std::move(other.firstOfName_)),
      searchFrom_(std::exchange(other.searchFrom_, 0)) {}

// The statement held before is finalized first; other is left empty, so its destructor finalizes
// nothing.
Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    if (stmt_) sqlite3_finalize(stmt_);
    db_ = std::exchange(other.db_, nullptr);
    stmt_ = std::exchange(other.stmt_, nullptr);
    busy_ = std::exchange(other.busy_, nullptr);
    firstOfName_ = std::move(other.firstOfName_);
    searchFrom_ = std::exchange(other.searchFrom_, 0);
  }
  return *this;
}

Statement::~Statement() {
  if (stmt_) sqlite3_finalize(stmt_);
}

void Statement::Check(int rc) const {
  if (rc != SQLITE_OK) Throw(db_, rc, "Binding a value");
}

// Indexes start at 1, as ?1 in the SQL; a failed bind throws DatabaseError through Check.
Statement& Statement::Bind(int index, std::int64_t value) {
  Check(sqlite3_bind_int64(stmt_, index, value));
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  Check(sqlite3_bind_double(stmt_, index, value));
  return *this;
}

// SQLITE_TRANSIENT makes the engine copy the text, so the view may end as soon as this returns.
Statement& Statement::Bind(int index, std::string_view value) {
  Check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT));
  return *this;
}

// SQLITE_STATIC makes the engine keep only the pointer. The text must stay alive and unchanged
// until it is rebound, the bindings are cleared or the statement is finalized.
Statement& Statement::BindKept(int index, std::string_view value) {
  Check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC));
  return *this;
}

void Statement::ClearBindings() { sqlite3_clear_bindings(stmt_); }

Statement& Statement::BindNull(int index) {
  Check(sqlite3_bind_null(stmt_, index));
  return *this;
}

// name is written as in the SQL, with its prefix character; an index of 0 means there is no such
// parameter.
int Statement::ParameterIndex(std::string_view name) const {
  const int index = sqlite3_bind_parameter_index(stmt_, std::string(name).c_str());
  if (index == 0)
    throw DatabaseError(DbFailure::Other, SQLITE_RANGE,
                        "No parameter " + std::string(name) + " in statement");
  return index;
}

// A step may have waited on a busy file, so any reported wait ends here, whatever the result.
bool Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  EndWait(busy_.get());
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Throw(db_, rc, "Running a query");
}

void Statement::Run() {
  while (Step()) {
  }
}

void Statement::Reset() { sqlite3_reset(stmt_); }

int Statement::ColumnCount() const { return sqlite3_column_count(stmt_); }

std::string Statement::ColumnName(int column) const {
  const char* name = sqlite3_column_name(stmt_, column);
  return name ? name : "";
}

// For each column count, a table is built once giving each column the first column of the same
// name, ignoring case, so a name repeated by SELECT * over several tables resolves to its first
// column. The search starts after the last match, so fields read in column order are each found on
// the first probe. With columns a, b, c, finding b sets searchFrom_ to 2, and c is found at once.
int Statement::FindColumn(std::string_view name) const {
  const int count = ColumnCount();
  if (static_cast<int>(firstOfName_.size()) != count) {
    firstOfName_.assign(static_cast<std::size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
      const char* column = sqlite3_column_name(stmt_, i);
      for (int j = 0; j <= i && column; ++j) {
        const char* earlier = sqlite3_column_name(stmt_, j);
        if (earlier && EqualsNoCase(earlier, column)) {
          firstOfName_[static_cast<std::size_t>(i)] = j;
          break;
        }
      }
    }
    searchFrom_ = 0;
  }
  // With no columns the loop does not run, so the modulo never divides by zero, and -1 comes back.
  for (int n = 0; n < count; ++n) {
    const int i = (searchFrom_ + n) % count;
    const char* column = sqlite3_column_name(stmt_, i);
    if (column && EqualsNoCase(column, name)) {
      searchFrom_ = (i + 1) % count;
      return firstOfName_[static_cast<std::size_t>(i)];
    }
  }
  return -1;
}

// A field the code expects but the row lacks is reported as a damaged file.
int Statement::RequireColumn(std::string_view name) const {
  const int column = FindColumn(name);
  if (column < 0)
    throw DatabaseError(DbFailure::Damaged, SQLITE_ERROR,
                        "The field [" + std::string(name) + "] is missing");
  return column;
}

bool Statement::IsNull(std::string_view name) const { return IsNull(RequireColumn(name)); }
std::string Statement::Text(std::string_view name) const { return Text(RequireColumn(name)); }
std::int64_t Statement::Int(std::string_view name) const { return Int(RequireColumn(name)); }
double Statement::Real(std::string_view name) const { return Real(RequireColumn(name)); }

std::optional<std::string> Statement::OptText(std::string_view name) const {
  const int column = RequireColumn(name);
  if (IsNull(column)) return std::nullopt;
  return Text(column);
}

std::optional<std::int64_t> Statement::OptInt(std::string_view name) const {
  const int column = RequireColumn(name);
  if (IsNull(column)) return std::nullopt;
  return Int(column);
}

std::optional<double> Statement::OptReal(std::string_view name) const {
  const int column = RequireColumn(name);
  if (IsNull(column)) return std::nullopt;
  return Real(column);
}

// NULL reads as false and any non-zero number as true. Read as a real, 0.5 is true, and a text
// such as "abc" converts to 0 and is false.
bool Statement::Bool(std::string_view name) const {
  const int column = RequireColumn(name);
  return !IsNull(column) && Real(column) != 0;
}

// The value's storage class in the current row, not the column's declared type.
Statement::ValueKind Statement::KindOf(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER: return ValueKind::Integer;
    case SQLITE_FLOAT: return ValueKind::Real;
    case SQLITE_TEXT: return ValueKind::Text;
    case SQLITE_BLOB: return ValueKind::Blob;
    default: return ValueKind::Null;
  }
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::string Statement::Text(int column) const { return std::string(TextView(column)); }

// The view points into the engine's buffer and lasts only until the next step, reset or finalize;
// Text copies it. The bytes are asked for after the text, so they count the UTF-8 form.
std::string_view Statement::TextView(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (!text) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

// The engine converts the value: NULL reads as 0, and text reads as the number it starts with.
std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::Real(int column) const { return sqlite3_column_double(stmt_, column); }

// ---- Database ----

Database::Database(Database&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      busy_(std::move(other.busy_)),
      path_(std::move(other.path_)),
      writeState_(std::exchange(other.writeState_, WriteState::Unchecked)),
      refusal_(std::exchange(other.refusal_, std::nullopt)),
      firstWriteGuard_(std::exchange(other.firstWriteGuard_, nullptr)) {}

// The connection held before is closed first; other is left closed, unchecked and without a guard.
Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
    busy_ = std::move(other.busy_);
    path_ = std::move(other.path_);
    writeState_ = std::exchange(other.writeState_, WriteState::Unchecked);
    refusal_ = std::exchange(other.refusal_, std::nullopt);
    firstWriteGuard_ = std::exchange(other.firstWriteGuard_, nullptr);
  }
  return *this;
}

Database::~Database() { Close(); }

namespace {

// Why an existing path can not be opened as a database file, before the engine tries.
void RequireReadableFile(const std::string& path) {
  // Errors go to ec rather than exceptions, so each case below can be classed.
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    // The status could not be read for a reason other than an absent path or a file where a folder
    // was expected, such as denied access to a parent folder.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
      throw DatabaseError(ec == std::errc::permission_denied ? DbFailure::Unreadable
                                                            : DbFailure::Other,
                          SQLITE_CANTOPEN, "Opening " + path + ": " + ec.message());
    throw DatabaseError(DbFailure::Missing, SQLITE_CANTOPEN, "No file at " + path);
  }
  if (fs::is_directory(status))
    throw DatabaseError(DbFailure::Folder, SQLITE_CANTOPEN, path + " is a folder");
  if (!fs::is_regular_file(status))
    throw DatabaseError(DbFailure::NotAFile, SQLITE_CANTOPEN, path + " is not a regular file");
}

// After the engine could not open an existing file: the system's reason, found by trying.
[[noreturn]] void ThrowCanNotOpen(const std::string& path) {
  // Opening the file for reading again gives the system's errno; when that open works, there is no
  // system reason to report.
  std::FILE* probe = std::fopen(path.c_str(), "rb");
  const int error = probe ? 0 : errno;
  if (probe) std::fclose(probe);
  const bool denied = error == EACCES || error == EPERM;
  throw DatabaseError(denied ? DbFailure::Unreadable : DbFailure::Other, SQLITE_CANTOPEN,
                      "Opening " + path + ": " +
                          (error ? std::strerror(error) : "the file can not be opened"));
}

// Lifts a file's write protection for the life of the object, so that a handle opened
// meanwhile can write; the permissions are put back exactly as they were.
class LiftedProtection {
 public:
  explicit LiftedProtection(const std::string& path) : path_(path) {
    std::error_code ec;
    const fs::perms perms = fs::status(path, ec).permissions();
    // Nothing is done when the status is unknown or the owner may already write: original_ stays
    // empty and the destructor changes nothing.
    if (ec || perms == fs::perms::unknown || (perms & fs::perms::owner_write) != fs::perms::none)
      return;
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    // Only a successful lift is recorded, so the destructor never sets permissions it did not
    // change.
    if (!ec) original_ = perms;
  }
  ~LiftedProtection() {
    std::error_code ec;
    if (original_) fs::permissions(path_, *original_, fs::perm_options::replace, ec);
  }
  LiftedProtection(const LiftedProtection&) = delete;
  LiftedProtection& operator=(const LiftedProtection&) = delete;

 private:
  std::string path_;
  std::optional<fs::perms> original_;
};

}  // namespace

Database Database::Open(const std::string& path, const std::string& key, Mode mode,
                        BusyWait wait) {
  // A file to be created may not exist yet, so only the other modes check the path first.
  if (mode != Mode::ReadWriteCreate) RequireReadableFile(path);

  Database db;
  db.path_ = path;
  db.busy_ = std::make_shared<detail::BusyState>();
  db.busy_->wait = std::move(wait);
  // One thread uses a connection at a time, so the engine need not lock each call.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (mode == Mode::ReadWriteCreate) flags |= SQLITE_OPEN_CREATE;
  int rc = SQLITE_OK;
  {
    // The protection is put back as soon as the open call returns; the handle opened meanwhile
    // keeps its write access.
    std::optional<LiftedProtection> lifted;
    if (mode == Mode::ReadWriteWhenUnprotected) lifted.emplace(path);
    rc = sqlite3_open_v2(path.c_str(), &db.db_, flags, nullptr);
  }
  // CANTOPEN on an existing file is explained by the system's reason rather than the engine's.
  if (rc == SQLITE_CANTOPEN && mode != Mode::ReadWriteCreate) ThrowCanNotOpen(path);
  // A failed open may still leave a connection in db.db_; db's destructor closes it as the
  // exception leaves.
  if (rc != SQLITE_OK) Throw(db.db_, rc, "Opening " + path);
  sqlite3_busy_handler(db.db_, detail::WaitWhileBusy, db.busy_.get());
  rc = sqlite3_key(db.db_, key.data(), static_cast<int>(key.size()));
  if (rc != SQLITE_OK) Throw(db.db_, rc, "Opening " + path);
  // The key is only tried on the first read: a wrong key or a foreign file fails here.
  db.QueryInt("SELECT count(*) FROM sqlite_master");
  return db;
}

void Database::SetBusyWait(BusyWait wait) {
  if (busy_) busy_->wait = std::move(wait);
}

void Database::WaitOver() const { EndWait(busy_.get()); }

// Opens a second connection to the same file with the same wait settings; the key is not kept, so
// the caller passes it again. A passed write check carries over, so neither the integrity check
// nor the first-write guard runs again.
Database Database::OpenAlongside(const std::string& key) const {
  Database other = Open(path_, key, Mode::ReadWrite, busy_ ? busy_->wait : BusyWait{});
  if (writeState_ == WriteState::Allowed) other.writeState_ = WriteState::Allowed;
  return other;
}

// Takes over another connection's passed check and runs the first-write guard as PrepareToWrite
// would; a connection already allowed or refused keeps its state.
void Database::AdoptWriteCheck(const Database& other) {
  if (writeState_ != WriteState::Unchecked || other.writeState_ != WriteState::Allowed) return;
  if (firstWriteGuard_) firstWriteGuard_();
  writeState_ = WriteState::Allowed;
}

// The engine leaves autocommit mode while a transaction is open; a closed Database answers false.
bool Database::InTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

void Database::Close() {
  if (db_) {
    // Statements may outlive the connection; none of them waits any more.
    sqlite3_busy_handler(db_, nullptr, nullptr);
    // sqlite3_close_v2 lets statements still alive keep the connection until the last one is
    // finalized; Close may safely be called again.
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

namespace {
void RequireOpen(sqlite3* db) {
  if (!db) throw DatabaseError(DbFailure::Other, SQLITE_MISUSE, "The database is not open");
}
}  // namespace

void Database::Exec(const std::string& sql) {
  RequireOpen(db_);
  // Statement by statement, so that each one that writes passes PrepareToWrite.
  const char* rest = sql.c_str();
  while (*rest) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    // tail points past the statement just prepared, and the next pass prepares from there.
    int rc = sqlite3_prepare_v2(db_, rest, -1, &raw, &tail);
    rest = tail ? tail : "";
    WaitOver();
    // Wrapping raw at once finalizes it on every path, including the throw below.
    Statement stmt(db_, raw, busy_);
    if (rc == SQLITE_OK && !raw) continue;  // only blanks or a comment
    if (rc == SQLITE_OK) {
      if (!sqlite3_stmt_readonly(raw)) PrepareToWrite();
      while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
      }
      WaitOver();
      if (rc == SQLITE_DONE) continue;
    }
    throw DatabaseError(Classify(rc), rc, std::string("Running SQL: ") + sqlite3_errmsg(db_));
  }
}

Statement Database::Prepare(std::string_view sql) {
  RequireOpen(db_);
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  WaitOver();
  Statement stmt(db_, raw, busy_);
  if (rc != SQLITE_OK) Throw(db_, rc, "Preparing a query");
  // The write check runs when a writing statement is prepared, before it is stepped; empty SQL
  // gives no statement and no check.
  if (raw && !sqlite3_stmt_readonly(raw)) PrepareToWrite();
  return stmt;
}

std::optional<std::int64_t> Database::QueryInt(std::string_view sql) {
  Statement stmt = Prepare(sql);
  // Only the first row is read; no row and a NULL value both give nullopt.
  if (!stmt.Step() || stmt.IsNull(0)) return std::nullopt;
  return stmt.Int(0);
}

std::int64_t Database::LastInsertRowId() const {
  return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

int Database::Changes() const { return db_ ? sqlite3_changes(db_) : 0; }

bool Database::TableExists(std::string_view table) {
  Statement stmt =
      Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
  stmt.Bind(1, table);
  return stmt.Step();
}

std::vector<std::string> Database::ColumnNames(std::string_view table) {
  std::vector<std::string> names;
  if (!TableExists(table)) return names;
  // The name comes from sqlite_master (checked above), never from outside text alone.
  Statement stmt = Prepare("PRAGMA table_info(" + QuoteName(table) + ")");
  while (stmt.Step()) names.push_back(stmt.Text("name"));
  return names;
}

void Database::Rekey(const std::string& key) {
  RequireOpen(db_);
  // Changing the key writes to the file, so it passes the same write check as any writing
  // statement.
  PrepareToWrite();
  const int rc = sqlite3_rekey(db_, key.data(), static_cast<int>(key.size()));
  WaitOver();
  if (rc != SQLITE_OK) Throw(db_, rc, "Changing the key");
}

void Database::CheckIntact() {
  // The quick form still reads and authenticates every page; it leaves out the
  // comparison of each index with its table, which costs far more.
  Statement check = Prepare("PRAGMA quick_check(1)");
  // quick_check(1) reports at most one problem; a check that returns no row counts as damage too.
  const std::string verdict = check.Step() ? check.Text(0) : std::string("no answer");
  if (verdict != "ok")
    throw DatabaseError(DbFailure::Damaged, SQLITE_CORRUPT,
                        "Checking " + path_ + ": " + verdict);
}

// Unchecked moves to Allowed once the check passes, and firstWriteGuard_ runs on that move only. A
// damaged or foreign file moves to Refused, and every later write throws the same error again.
void Database::PrepareToWrite() {
  RequireOpen(db_);
  if (writeState_ == WriteState::Allowed) return;
  if (writeState_ == WriteState::Refused) throw *refusal_;
  try {
    CheckIntact();
  } catch (const DatabaseError& e) {
    // A busy file may be fine a moment later; a damaged one stays damaged.
    if (e.failure() == DbFailure::Damaged || e.failure() == DbFailure::NotADatabase) {
      refusal_ = e;
      writeState_ = WriteState::Refused;
    }
    throw;
  }
  if (firstWriteGuard_) firstWriteGuard_();
  writeState_ = WriteState::Allowed;
}

// ---- Transaction ----

Transaction::Transaction(Database& db, Kind kind) : db_(db), outermost_(!db.InTransaction()) {
  // Inside an open transaction a savepoint nests; outermost_ was decided before anything began.
  // BEGIN IMMEDIATE takes the write lock at once, so a writer waits or fails at the start rather
  // than midway; other kinds begin deferred.
  if (!outermost_)
    db_.Exec("SAVEPOINT qc_transaction");
  else
    db_.Exec(kind == Kind::Writing ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
  if (done_) return;
  try {
    // A nested rollback undoes the savepoint's work and then releases it, leaving the outer
    // transaction open. The innermost savepoint of that name is the one used.
    db_.Exec(outermost_ ? "ROLLBACK" : "ROLLBACK TO qc_transaction; RELEASE qc_transaction");
  } catch (const DatabaseError&) {
    // The engine rolls back by itself after some failures; nothing is left to undo.
  }
}

// When the commit throws, done_ stays false, so the destructor rolls back.
void Transaction::Commit() {
  db_.Exec(outermost_ ? "COMMIT" : "RELEASE qc_transaction");
  done_ = true;
}

// Doubles each double quote and wraps the whole: my"table becomes "my""table".
std::string QuoteName(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

// Other falls through to the engine's text, which carries the context Throw put before it.
std::string DescribeFailure(const DatabaseError& error) {
  switch (error.failure()) {
    case DbFailure::NotADatabase:
      return "The file is not a Quillion Creator calendar, it is damaged, or it is protected "
             "by a different password.";
    case DbFailure::Damaged: return "The calendar file is damaged.";
    case DbFailure::Locked: return "The file is in use by another program.";
    case DbFailure::ReadOnly: return "The file or its folder can not be written to.";
    case DbFailure::Full: return "The disk is full.";
    case DbFailure::Missing: return "The file does not exist.";
    case DbFailure::Folder: return "The path names a folder, not a calendar file.";
    case DbFailure::NotAFile:
      return "The path names a device or a pipe, not a calendar file.";
    case DbFailure::Unreadable: return "You do not have permission to read the file.";
    case DbFailure::Other: break;
  }
  return "The database engine reported: " + std::string(error.what());
}

}  // namespace qc

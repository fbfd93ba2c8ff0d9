// A thin RAII layer over the SQLCipher C API. Every failure of the engine becomes a
// DatabaseError; nothing here ends the program. Values always travel as bound
// parameters, never pasted into SQL.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qc {

// What went wrong, in terms a caller can act on.
enum class DbFailure {
  Other,
  NotADatabase,  // not a project file, wrong password, or damaged beyond reading
  Damaged,       // the engine found the file's structure broken
  Locked,        // another process holds the file
  ReadOnly,      // the file or its folder cannot be written
  Full,          // the disk is full
  Missing,       // no file at the path
  Folder,        // the path names a folder
  NotAFile,      // the path names a device, a pipe or a socket
  Unreadable,    // the file may not be read
};

class DatabaseError : public std::runtime_error {
 public:
  DatabaseError(DbFailure failure, int code, const std::string& what)
      : std::runtime_error(what), failure_(failure), code_(code) {}
  DbFailure failure() const { return failure_; }
  int code() const { return code_; }

 private:
  DbFailure failure_;
  int code_;
};

class Database;

// How a connection meets a file that another connection (mostly another program) holds:
// it waits for it up to limit, then fails as Locked. notice hears true when a wait begins
// and false when it is over; it runs inside the engine's call, on the thread of the
// connection (a worker's, for a second connection), so it must be quick, thread-safe and
// must not use the connection.
inline constexpr std::chrono::milliseconds kDefaultBusyWait = std::chrono::minutes(2);
struct BusyWait {
  std::chrono::milliseconds limit = kDefaultBusyWait;
  std::function<void(bool waiting)> notice;
};

namespace detail {
struct BusyState;
}

// One prepared statement. Parameters are numbered from 1 or named (":name");
// columns are found by name without regard to case.
class Statement {
 public:
  Statement() = default;
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::string_view value);
  Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
  Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
  // Binds text without copying it: value must stay alive and unchanged until the statement
  // has run and its bindings were cleared or replaced.
  Statement& BindKept(int index, std::string_view value);
  Statement& BindNull(int index);
  void ClearBindings();
  // Booleans are stored as -1 (true) and 0 (false).
  Statement& BindBool(int index, bool value) { return Bind(index, value ? -1 : 0); }
  template <typename T>
  Statement& Bind(int index, const std::optional<T>& value) {
    return value ? Bind(index, *value) : BindNull(index);
  }
  // Named forms: name includes its prefix character, e.g. ":id".
  template <typename T>
  Statement& Bind(std::string_view name, const T& value) {
    return Bind(ParameterIndex(name), value);
  }
  int ParameterIndex(std::string_view name) const;

  // Advances to the next row: true while there is one. Throws on failure.
  bool Step();
  // Runs a statement that returns no rows to its end.
  void Run();
  // Back to before the first row, keeping the bindings.
  void Reset();

  int ColumnCount() const;
  std::string ColumnName(int column) const;
  // Index of the column called name (any letter case), or -1.
  int FindColumn(std::string_view name) const;

  // Access by name; a name the row does not hold throws DatabaseError.
  bool IsNull(std::string_view name) const;
  std::string Text(std::string_view name) const;  // null reads as ""
  std::optional<std::string> OptText(std::string_view name) const;
  std::int64_t Int(std::string_view name) const;  // null reads as 0
  std::optional<std::int64_t> OptInt(std::string_view name) const;
  double Real(std::string_view name) const;  // null reads as 0
  std::optional<double> OptReal(std::string_view name) const;
  bool Bool(std::string_view name) const;  // any non-zero value is true; null is false

  // The position of the column name (the first of that name, any letter case); throws
  // DatabaseError (Damaged) when there is none.
  int RequireColumn(std::string_view name) const;

  // Access by position (0-based).
  enum class ValueKind { Null, Integer, Real, Text, Blob };
  ValueKind KindOf(int column) const;
  bool IsNull(int column) const;
  std::string Text(int column) const;
  // The same text without a copy, valid until the statement steps or is reset.
  std::string_view TextView(int column) const;
  std::int64_t Int(int column) const;
  double Real(int column) const;

 private:
  friend class Database;
  Statement(sqlite3* db, sqlite3_stmt* stmt, std::shared_ptr<detail::BusyState> busy)
      : db_(db), stmt_(stmt), busy_(std::move(busy)) {}
  void Check(int rc) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  std::shared_ptr<detail::BusyState> busy_;  // the connection's, told when a step has waited
  // Lookups by name: for each column, the first column of the same name; and where the
  // next search starts, since rows are mostly read field after field.
  mutable std::vector<int> firstOfName_;
  mutable int searchFrom_ = 0;
};

class Database {
 public:
  enum class Mode {
    ReadWrite,        // an existing file; a write-protected one opens for reading only
    ReadWriteCreate,  // the file is made when it does not exist
    // As ReadWrite, but a write-protected file gets a handle that can write once its
    // protection is cleared; the protection is lifted for the moment of opening only.
    ReadWriteWhenUnprotected,
  };

  Database() = default;
  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  // Opens path with key and proves the key by reading the schema. Throws DatabaseError
  // (Missing, Folder, Unreadable, NotADatabase, Locked, ...) and leaves nothing open on
  // failure. Opening reads only what it needs: the file is checked as a whole before the
  // connection first writes (see PrepareToWrite). A file another connection holds is
  // waited for as wait says, from the first read on.
  static Database Open(const std::string& path, const std::string& key,
                       Mode mode = Mode::ReadWrite, BusyWait wait = {});
  // How this connection waits from now on.
  void SetBusyWait(BusyWait wait);

  // A second connection to this one's file, for work on another thread, waiting as this
  // one does. Once this one has passed the checks before a first write, the other writes
  // without repeating them. Throws as Open.
  Database OpenAlongside(const std::string& key) const;
  // Takes the check before a first write as passed when other, a connection to the same
  // file, has passed it since this one was opened; the guard given to GuardFirstWrite still
  // runs. Throws DatabaseError as PrepareToWrite.
  void AdoptWriteCheck(const Database& other);
  // Whether a transaction is open on this connection (another then waits to write).
  bool InTransaction() const;

  bool IsOpen() const { return db_ != nullptr; }
  const std::string& Path() const { return path_; }
  void Close();

  // Runs one or more statements without parameters (schema text, BEGIN, PRAGMA).
  void Exec(const std::string& sql);
  Statement Prepare(std::string_view sql);
  // The first column of the first row of a query, or nothing when there is no row or
  // the value is null.
  std::optional<std::int64_t> QueryInt(std::string_view sql);

  std::int64_t LastInsertRowId() const;
  int Changes() const;
  bool TableExists(std::string_view table);
  // Field names of table in their stored order; empty when there is no such table.
  std::vector<std::string> ColumnNames(std::string_view table);
  // Re-encrypts the whole file with a new key.
  void Rekey(const std::string& key);

  // Reads every page and checks the file's structure. Throws DatabaseError (Damaged when
  // the structure is broken).
  void CheckIntact();
  // Runs once per connection, before its first statement that may change the file (and
  // before Rekey): CheckIntact, then the guard given to GuardFirstWrite. A damaged file is
  // so refused before anything is written to it, and stays refused for every later write
  // of the connection; any other failure is tried again at the next write. Callers that
  // know they are about to write may call it early. Throws DatabaseError.
  void PrepareToWrite();
  // What must happen before the first write besides the check (such as clearing a write
  // protection); it refuses the write by throwing DatabaseError.
  void GuardFirstWrite(std::function<void()> guard) { firstWriteGuard_ = std::move(guard); }

  sqlite3* Handle() const { return db_; }

 private:
  enum class WriteState { Unchecked, Allowed, Refused };

  // Ends the notice of a wait that the last call into the engine began.
  void WaitOver() const;

  sqlite3* db_ = nullptr;
  // Where the engine's busy handler keeps its count; on the heap, so that it stays put when
  // the connection is moved, and shared with the statements that report its end.
  std::shared_ptr<detail::BusyState> busy_;
  std::string path_;
  WriteState writeState_ = WriteState::Unchecked;
  std::optional<DatabaseError> refusal_;
  std::function<void()> firstWriteGuard_;
};

// All or nothing: rolls back on destruction unless committed. Nests (an inner one is a
// savepoint of the outer one).
class Transaction {
 public:
  enum class Kind {
    // Takes the file for writing at once (the checks before a first write run first): a
    // program that finds it held then waits, which it cannot once it has read inside the
    // transaction.
    Writing,
    // Takes the file only as its statements need: for a transaction that mostly reads and
    // seldom writes (it may then fail as Locked without waiting).
    ReadingFirst,
  };
  explicit Transaction(Database& db, Kind kind = Kind::Writing);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Database& db_;
  bool outermost_ = false;  // BEGIN ... COMMIT; an inner one is a savepoint
  bool done_ = false;
};

// Quotes an identifier of our own schema for SQL: "Event ID" -> "\"Event ID\"".
std::string QuoteName(std::string_view name);

// A short description of a failure for messages and log lines.
std::string DescribeFailure(const DatabaseError& error);

}  // namespace qc

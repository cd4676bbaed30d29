#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/store/DataDir.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <system_error>

namespace eng {
namespace {

constexpr int kSchemaVersion = 1;
// Opening may wait for another program's short transaction; a frame's commit must not: it keeps the changes
// in memory and tries again at the next frame.
constexpr int kOpenBusyTimeoutMillis = 1000;
constexpr int kCommitBusyTimeoutMillis = 4;
constexpr std::string_view kMemoryOnly = "progress is kept in memory only until the game quits";
// Every SQLite database starts with these 16 bytes; a file at the save's path without them holds no save.
constexpr std::string_view kDatabaseHeader{"SQLite format 3\0", 16};

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE entries ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'text')),"
    "  value NOT NULL"
    ") WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

enum class Kind { Int, Float, Text };

std::string_view kindName(Kind kind) {
  switch (kind) {
  case Kind::Int: return "int";
  case Kind::Float: return "float";
  case Kind::Text: return "text";
  }
  return "?";
}

std::optional<Kind> kindNamed(std::string_view name) {
  for (Kind kind : {Kind::Int, Kind::Float, Kind::Text})
    if (kindName(kind) == name) return kind;
  return std::nullopt;
}

// One stored value: ints and float bit patterns in number, texts in text.
struct Value {
  Kind kind;
  std::int64_t number = 0;
  std::string text;
};

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// One run of a prepared statement: bind, step, and on scope exit reset it for the next run.
// Texts are bound without copying; they outlive the run.
class Run {
public:
  explicit Run(const Statement& statement) : statement_(statement.get()) {}
  ~Run() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  void bind(int index, std::string_view text) {
    // An empty view may have no data pointer, and SQLite binds a null pointer as NULL rather than "".
    sqlite3_bind_text64(statement_, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  void bind(int index, std::int64_t number) { sqlite3_bind_int64(statement_, index, number); }
  int step() { return sqlite3_step(statement_); }

  std::string_view text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return data ? std::string_view(data, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string_view();
  }
  std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }

private:
  sqlite3_stmt* statement_;
};

// Why a file could not serve as the store. A damaged file is moved aside; one that cannot be used right now
// (locked by another process, disk full) or that a newer program wrote is left exactly as it is.
struct Problem {
  enum class Verdict { Damaged, Unusable, Newer };
  std::string reason;
  Verdict verdict;
};

Problem::Verdict verdictOf(int code) {
  switch (code & 0xff) {
  case SQLITE_BUSY:
  case SQLITE_LOCKED:
  case SQLITE_NOMEM:
  case SQLITE_READONLY:
  case SQLITE_FULL:
  case SQLITE_INTERRUPT: return Problem::Verdict::Unusable;
  default: return Problem::Verdict::Damaged;
  }
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
  return std::filesystem::path(file.string() + std::string(suffix));
}

constexpr std::string_view kCompanionSuffixes[] = {"-wal", "-shm"};

bool pathExists(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
}

// A file that SQLite would take for an empty database (0 bytes, or a few) must not be silently replaced.
// An unreadable file is left to SQLite, which says why it cannot open it.
std::optional<Problem> notADatabase(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string header(kDatabaseHeader.size(), '\0');
  in.read(header.data(), static_cast<std::streamsize>(header.size()));
  if (in.gcount() == static_cast<std::streamsize>(header.size()) && header == kDatabaseHeader) return std::nullopt;
  const auto size = std::filesystem::file_size(file, ec);
  return Problem{"not a database (" + std::to_string(ec ? 0 : size) + (size == 1 ? " byte)" : " bytes)"),
                 Problem::Verdict::Damaged};
}

bool hasLogContents(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(withSuffix(file, "-wal"), ec);
  return !ec && size > 0;
}

// The file as an SQLite URI that reads it without locks or companion files.
std::string immutableUri(const std::filesystem::path& file) {
  std::string uri = "file://";
  for (char c : file.string()) {
    if (c == '%') uri += "%25";
    else if (c == '?') uri += "%3f";
    else if (c == '#') uri += "%23";
    else uri += c;
  }
  return uri + "?immutable=1";
}

// "<file>.corrupt-<unix seconds>", with "-2", "-3" … when a file of that name is already kept aside.
std::filesystem::path asideName(const std::filesystem::path& file) {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string base = file.string() + ".corrupt-" + std::to_string(seconds);
  std::filesystem::path candidate = base;
  for (int n = 2; pathExists(candidate) || pathExists(withSuffix(candidate, "-wal")); ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

// The log moves first: left behind, it would be replayed into the fresh file.
std::optional<std::string> moveAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
  std::error_code ec;
  for (std::string_view suffix : kCompanionSuffixes) {
    const auto companion = withSuffix(file, suffix);
    if (!pathExists(companion)) continue;
    std::filesystem::rename(companion, withSuffix(aside, suffix), ec);
    if (ec) return companion.string() + ": " + ec.message();
  }
  std::filesystem::rename(file, aside, ec);
  if (ec) return ec.message();
  return std::nullopt;
}

} // namespace

struct KeyValueStore::Database {
  sqlite3* connection = nullptr;  // null: the store lives in memory
  std::filesystem::path file;     // empty in memory
  Statement select, exists, upsert, erase, eraseAll, begin, commit;
  bool readOnly = false;
  bool newer = false;
  std::filesystem::path damagedAside;
  // Changes the file does not have yet, by key (nothing: deleted), on top of the file's rows, which count as
  // gone once erasedAll is set. Reads look here first.
  std::map<std::string, std::optional<Value>, std::less<>> pending;
  bool erasedAll = false;
  std::string problem;  // why changes are not reaching the file; empty while they do
  // A failing disk is said once: a failed commit or log write after another stays quiet until a write lands.
  bool failureSaid = false;

  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() { close(); }

  void close() {
    for (Statement* statement : {&select, &exists, &upsert, &erase, &eraseAll, &begin, &commit}) statement->reset();
    sqlite3_close(connection);
    connection = nullptr;
  }

  std::string where() const { return file.empty() ? std::string("the in-memory store") : file.string(); }
  std::string message() const { return sqlite3_errmsg(connection); }
  Problem failure(std::string_view step) const {
    return {std::string(step) + ": " + message(), verdictOf(sqlite3_extended_errcode(connection))};
  }

  bool execute(const char* sql) { return sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  std::optional<std::string> firstText(const char* sql) const {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
    const Statement statement(raw);
    Run run(statement);
    if (run.step() != SQLITE_ROW) return std::nullopt;
    return std::string(run.text(0));
  }

  bool prepare(Statement& statement, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const bool ok = sqlite3_prepare_v3(connection, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) == SQLITE_OK;
    statement.reset(raw);
    return ok;
  }

  bool prepareStatements() {
    return prepare(select, "SELECT kind, value FROM entries WHERE key = ?1") &&
           prepare(exists, "SELECT 1 FROM entries WHERE key = ?1") &&
           prepare(upsert, "INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)") &&
           prepare(erase, "DELETE FROM entries WHERE key = ?1") && prepare(eraseAll, "DELETE FROM entries") &&
           prepare(begin, "BEGIN IMMEDIATE") && prepare(commit, "COMMIT");
  }

  // Checks the file, creates the schema in an empty one and prepares the statements. The schema version is
  // read before anything else, so that a newer program's file is judged by nothing this one does not know.
  std::optional<Problem> setUp() {
    const bool onDisk = !file.empty();
    sqlite3_extended_result_codes(connection, 1);
    sqlite3_busy_timeout(connection, kOpenBusyTimeoutMillis);
    readOnly = onDisk && sqlite3_db_readonly(connection, "main") == 1;
    // Closing must not fold the log into a file that fails its checks: it is kept aside exactly as found.
    if (onDisk) sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const auto version = firstText("PRAGMA user_version");
    if (!version) return failure("reading the schema version");
    if (std::stoll(*version) > kSchemaVersion)
      return Problem{"schema version " + *version + ", newer than " + std::to_string(kSchemaVersion),
                     Problem::Verdict::Newer};
    if (onDisk) {
      const auto check = firstText("PRAGMA quick_check");
      if (!check) return failure("integrity check");
      if (*check != "ok") return Problem{"integrity check: " + *check, Problem::Verdict::Damaged};
    }
    const auto objects = firstText("SELECT count(*) FROM sqlite_schema");
    if (!objects) return failure("reading the schema");
    // A file of another schema is checked before anything changes it, so that it is kept aside as found.
    const bool fresh = *version == "0" && *objects == "0";
    if (!fresh && *version != std::to_string(kSchemaVersion))
      return Problem{"unknown schema version " + *version, Problem::Verdict::Damaged};
    if (fresh && readOnly) return Problem{"the file is read-only and holds no save yet", Problem::Verdict::Unusable};
    if (!fresh && !prepareStatements()) return Problem{"unknown schema: " + message(), Problem::Verdict::Damaged};
    if (onDisk && !readOnly) {
      const auto mode = firstText("PRAGMA journal_mode = WAL");
      if (!mode) return failure("write-ahead log");
      if (*mode != "wal")
        return Problem{"the write-ahead log cannot be used (journal mode " + *mode + ")", Problem::Verdict::Unusable};
      // With the write-ahead log, NORMAL keeps every commit through a crash or kill of the process; only a power
      // loss can undo the last commits, and flush() covers that at focus loss and quit.
      if (!execute("PRAGMA synchronous = NORMAL")) return failure("synchronous mode");
    }
    if (fresh && !(execute(kCreateSchema) && prepareStatements())) return failure("creating the table");
    if (onDisk && !readOnly) sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(connection, kCommitBusyTimeoutMillis);
    return std::nullopt;
  }

  // The key's value when it holds the wanted kind; another kind gives nothing, with one warning line.
  std::optional<Value> find(std::string_view key, Kind wanted) const {
    std::optional<Value> found;
    if (const auto change = pending.find(key); change != pending.end()) found = change->second;
    else if (!erasedAll && connection) found = fromFile(key);
    if (!found || found->kind == wanted) return found;
    log::warning("Save key \"" + std::string(key) + "\" holds a value of kind " + std::string(kindName(found->kind)) +
                 ", not " + std::string(kindName(wanted)) + "; using the default");
    return std::nullopt;
  }

  std::optional<Value> fromFile(std::string_view key) const {
    Run run(select);
    run.bind(1, key);
    const int result = run.step();
    if (result == SQLITE_DONE) return std::nullopt;
    const auto kind = result == SQLITE_ROW ? kindNamed(run.text(0)) : std::nullopt;
    if (!kind) {
      log::error("Could not read save key \"" + std::string(key) + "\" from " + where() + ": " + message());
      return std::nullopt;
    }
    Value value{*kind};
    if (*kind == Kind::Text) value.text = run.text(1);
    else value.number = run.integer(1);
    return value;
  }

  bool has(std::string_view key) const {
    if (const auto change = pending.find(key); change != pending.end()) return change->second.has_value();
    if (erasedAll || !connection) return false;
    Run run(exists);
    run.bind(1, key);
    const int result = run.step();
    if (result != SQLITE_ROW && result != SQLITE_DONE)
      log::error("Could not look up save key \"" + std::string(key) + "\" in " + where() + ": " + message());
    return result == SQLITE_ROW;
  }

  void set(std::string_view key, std::optional<Value> value) {
    if (const auto change = pending.find(key); change != pending.end()) change->second = std::move(value);
    else pending.emplace(std::string(key), std::move(value));
  }

  void clear() {
    pending.clear();
    erasedAll = true;
  }

  // The file's rows under the changes kept in memory, by key.
  std::map<std::string, Value, std::less<>> everything() const {
    std::map<std::string, Value, std::less<>> values;
    if (connection && !erasedAll) {
      sqlite3_stmt* raw = nullptr;
      if (sqlite3_prepare_v2(connection, "SELECT key, kind, value FROM entries", -1, &raw, nullptr) != SQLITE_OK) {
        log::error("Could not list the keys of " + where() + ": " + message());
      } else {
        const Statement statement(raw);
        Run run(statement);
        int result = SQLITE_ROW;
        while ((result = run.step()) == SQLITE_ROW) {
          const auto kind = kindNamed(run.text(1));
          if (!kind) continue;  // the schema's check allows no other kind
          Value value{*kind};
          if (*kind == Kind::Text) value.text = run.text(2);
          else value.number = run.integer(2);
          values.emplace(std::string(run.text(0)), std::move(value));
        }
        if (result != SQLITE_DONE) log::error("Could not list the keys of " + where() + ": " + message());
      }
    }
    for (const auto& [key, change] : pending) {
      if (change) values.insert_or_assign(key, *change);
      else if (const auto found = values.find(key); found != values.end()) values.erase(found);
    }
    return values;
  }

  bool changed() const { return erasedAll || !pending.empty(); }

  // Writes every pending change in one transaction. On failure nothing of it stays in the file; the reason
  // comes back and the changes stay pending.
  std::optional<std::string> writePending() {
    const auto failed = [this] {
      std::string reason = message();
      if (!sqlite3_get_autocommit(connection)) execute("ROLLBACK");
      return reason;
    };
    const auto step = [](Run&& run) { return run.step() == SQLITE_DONE; };
    if (!step(Run(begin))) return failed();
    if (erasedAll && !step(Run(eraseAll))) return failed();
    for (const auto& [key, value] : pending) {
      Run run(value ? upsert : erase);
      run.bind(1, key);
      if (value) {
        run.bind(2, kindName(value->kind));
        if (value->kind == Kind::Text) run.bind(3, value->text);
        else run.bind(3, value->number);
      }
      if (run.step() != SQLITE_DONE) return failed();
    }
    if (!step(Run(commit))) return failed();
    return std::nullopt;
  }

  void commitPending() {
    // In memory, read-only or from a newer program: nothing can be written, and problem already says why.
    if (!changed() || !connection || readOnly) return;
    if (const auto reason = writePending()) {
      if (!failureSaid)
        log::error("Could not save progress to " + where() + " (" + *reason +
                   "); the changes are kept in memory and every later commit tries them again");
      failureSaid = true;
      problem = *reason;
      return;
    }
    pending.clear();
    erasedAll = false;
    failureSaid = false;
    if (!problem.empty()) {
      log::info("Progress is saved to " + where() + " again; every change kept in memory was written");
      problem.clear();
    }
  }

  void checkpoint() {
    if (!connection || readOnly || !problem.empty()) return;
    if (execute("PRAGMA wal_checkpoint(TRUNCATE)")) {
      failureSaid = false;
      return;
    }
    // The commits stay whole in the log, so nothing is lost; the next flush tries again.
    if (!failureSaid) log::error("Could not write the save log into " + where() + ": " + message());
    failureSaid = true;
  }
};

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& requested) {
  const auto made = [](std::unique_ptr<Database> database) {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(database)));
  };
  const auto memoryOnly = [](std::string why) {
    auto database = std::make_unique<Database>();
    database->problem = std::move(why);
    return database;
  };
  // SQLite reads an empty name as a private temporary file, which would silently keep nothing.
  if (requested.empty()) {
    log::error("No save database file was named; " + std::string(kMemoryOnly));
    return made(memoryOnly("no save file was named"));
  }
  std::error_code ec;
  std::filesystem::path file = std::filesystem::absolute(requested, ec);
  if (ec) file = requested;
  // A folder that cannot be made shows up as a file that cannot be created, just below.
  std::filesystem::create_directories(file.parent_path(), ec);

  // In a folder that takes no new files the log and its index cannot be made, so even a save the program may
  // write is only read.
  const bool folderReadOnly = isReadOnlyFolder(file.parent_path());
  const auto attempt = [&file, folderReadOnly]() -> std::pair<std::unique_ptr<Database>, std::optional<Problem>> {
    auto database = std::make_unique<Database>();
    database->file = file;
    if (sqlite3_open_v2(file.c_str(), &database->connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
      return {nullptr, database->failure("opening")};
    // Reading a read-only save the usual way would leave read-only companion files that keep it from being
    // written even once it is writable again. Unless its log holds commits, it is read as a file that never
    // changes, which needs no companions (and so also works in a read-only folder).
    if ((folderReadOnly || sqlite3_db_readonly(database->connection, "main") == 1) && !hasLogContents(file)) {
      database->close();
      if (sqlite3_open_v2(immutableUri(file).c_str(), &database->connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                          nullptr) != SQLITE_OK)
        return {nullptr, database->failure("opening")};
    }
    if (auto problem = database->setUp()) return {nullptr, std::move(problem)};
    return {std::move(database), std::nullopt};
  };

  std::unique_ptr<Database> database;
  std::optional<Problem> problem = notADatabase(file);
  if (!problem) std::tie(database, problem) = attempt();
  const std::string path = file.string();
  if (database) {
    if (database->readOnly && folderReadOnly) {
      database->problem = "the save folder is read-only";
      log::warning("The save folder " + file.parent_path().string() + " is read-only: the save " + path +
                   " is loaded and played, but nothing is saved");
    } else if (database->readOnly) {
      database->problem = "the save file is read-only";
      log::warning("The save database " + path + " is read-only: it is loaded and played, but nothing is saved");
    }
    return made(std::move(database));
  }
  if (folderReadOnly && !pathExists(file)) {
    log::warning("The save folder " + file.parent_path().string() + " is read-only: a fresh game is played, " +
                 std::string(kMemoryOnly));
    return made(memoryOnly("the save folder is read-only"));
  }

  if (!pathExists(file)) {
    log::error("Could not create the save database " + path + " (" + problem->reason + "); " +
               std::string(kMemoryOnly));
    return made(memoryOnly("the save file could not be created"));
  }
  // Only files are moved aside: a folder at that path is never renamed under the player's feet.
  std::error_code ignored;
  if (std::filesystem::is_directory(file, ignored)) {
    log::error("The save database " + path + " is a folder, not a file; it is left as it is and " +
               std::string(kMemoryOnly));
    return made(memoryOnly("the save file is a folder"));
  }
  if (problem->verdict == Problem::Verdict::Newer) {
    log::error("The save database " + path + " comes from a newer version of the program (" + problem->reason +
               "); it is left as it is and nothing is written to it");
    auto newer = memoryOnly("the save comes from a newer version of the game");
    newer->newer = true;
    return made(std::move(newer));
  }
  if (problem->verdict == Problem::Verdict::Unusable) {
    log::error("Could not open the save database " + path + " (" + problem->reason +
               "); the file is left as it is and " + std::string(kMemoryOnly));
    return made(memoryOnly("the save file could not be opened"));
  }
  const std::filesystem::path aside = asideName(file);
  if (const auto moveError = moveAside(file, aside)) {
    log::error("The save database " + path + " is damaged (" + problem->reason + ") and could not be moved to " +
               aside.string() + " (" + *moveError + "); " + std::string(kMemoryOnly));
    return made(memoryOnly("the damaged save file could not be moved aside"));
  }
  auto [fresh, freshProblem] = attempt();
  if (!fresh) {
    log::error("The save database " + path + " is damaged (" + problem->reason + ") and was moved to " +
               aside.string() + ", but a fresh one could not be created (" + freshProblem->reason + "); " +
               std::string(kMemoryOnly));
    return made(memoryOnly("a fresh save file could not be created"));
  }
  log::error("The save database " + path + " is damaged (" + problem->reason + "); moved it to " + aside.string() +
             " and started a fresh save");
  fresh->damagedAside = aside;
  return made(std::move(fresh));
}

namespace {

// A connection that only reads the file as it lies, without locks or companion files; null on failure.
sqlite3* openToRead(const std::filesystem::path& file) {
  sqlite3* connection = nullptr;
  if (sqlite3_open_v2(immutableUri(file).c_str(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
      SQLITE_OK)
    return connection;
  sqlite3_close(connection);
  return nullptr;
}

// Copies every page of the source's main database over the destination's, as one step.
std::optional<std::string> copyDatabase(sqlite3* destination, sqlite3* source) {
  sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
  if (!backup) return std::string(sqlite3_errmsg(destination));
  const int stepped = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE) return std::string(sqlite3_errstr(stepped));
  return std::nullopt;
}

} // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() {
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::make_unique<Database>()));
}

KeyValueStore::KeyValueStore(std::unique_ptr<Database> database) : db_(std::move(database)) {}

KeyValueStore::~KeyValueStore() { flush(); }

std::int32_t KeyValueStore::getInt(std::string_view key, std::int32_t fallback) const {
  const auto value = db_->find(key, Kind::Int);
  if (!value) return fallback;
  // Only a hand-edited or foreign file holds more than 32 bits here; wrapping it would make up a value.
  if (value->number < std::numeric_limits<std::int32_t>::min() || value->number > std::numeric_limits<std::int32_t>::max()) {
    log::warning("Save key \"" + std::string(key) + "\" holds " + std::to_string(value->number) +
                 ", which is no 32-bit integer; using the default");
    return fallback;
  }
  return static_cast<std::int32_t>(value->number);
}

float KeyValueStore::getFloat(std::string_view key, float fallback) const {
  const auto value = db_->find(key, Kind::Float);
  return value ? std::bit_cast<float>(static_cast<std::int32_t>(value->number)) : fallback;
}

std::string KeyValueStore::getText(std::string_view key, std::string_view fallback) const {
  auto value = db_->find(key, Kind::Text);
  return value ? std::move(value->text) : std::string(fallback);
}

void KeyValueStore::setInt(std::string_view key, std::int32_t value) { db_->set(key, Value{Kind::Int, value}); }

// Floats are kept as their 32-bit pattern: exact for every value, where a REAL column would turn NaN into NULL.
void KeyValueStore::setFloat(std::string_view key, float value) {
  db_->set(key, Value{Kind::Float, std::bit_cast<std::int32_t>(value)});
}

void KeyValueStore::setText(std::string_view key, std::string_view value) {
  db_->set(key, Value{Kind::Text, 0, std::string(value)});
}

bool KeyValueStore::hasKey(std::string_view key) const { return db_->has(key); }

void KeyValueStore::deleteKey(std::string_view key) { db_->set(key, std::nullopt); }

void KeyValueStore::deleteAll() { db_->clear(); }

void KeyValueStore::commit() { db_->commitPending(); }

void KeyValueStore::flush() {
  db_->commitPending();
  db_->checkpoint();
}

bool KeyValueStore::commitFailed() const { return !db_->problem.empty(); }

const std::string& KeyValueStore::problem() const { return db_->problem; }

bool KeyValueStore::hasUnsavedChanges() const { return commitFailed() && db_->changed(); }

bool KeyValueStore::fromNewerVersion() const { return db_->newer; }

bool KeyValueStore::inMemoryOnly() const { return db_->file.empty(); }

const std::filesystem::path& KeyValueStore::file() const { return db_->file; }

const std::filesystem::path& KeyValueStore::damagedAside() const { return db_->damagedAside; }

std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
  std::vector<Entry> out;
  for (auto& [key, value] : db_->everything()) {
    switch (value.kind) {
    case Kind::Int:
      // As getInt reads it: only a foreign file holds more than 32 bits, and that value is no save's.
      if (value.number < std::numeric_limits<std::int32_t>::min() ||
          value.number > std::numeric_limits<std::int32_t>::max()) {
        log::warning("Save key \"" + key + "\" holds " + std::to_string(value.number) +
                     ", which is no 32-bit integer; it is left out");
        continue;
      }
      out.push_back({key, Entry::Kind::Int, static_cast<std::int32_t>(value.number), {}});
      break;
    case Kind::Float: out.push_back({key, Entry::Kind::Float, static_cast<std::int32_t>(value.number), {}}); break;
    case Kind::Text: out.push_back({key, Entry::Kind::Text, 0, std::move(value.text)}); break;
    }
  }
  return out;
}

void KeyValueStore::set(const Entry& entry) {
  switch (entry.kind) {
  case Entry::Kind::Int: setInt(entry.key, entry.bits); return;
  case Entry::Kind::Float: setFloat(entry.key, std::bit_cast<float>(entry.bits)); return;
  case Entry::Kind::Text: setText(entry.key, entry.text); return;
  }
}

std::optional<std::string> KeyValueStore::backupTo(const std::filesystem::path& target) const {
  if (!db_->connection) return std::string("the save lives in memory only");
  std::error_code ec;
  if (pathExists(target)) return target.string() + " already exists";
  std::filesystem::create_directories(target.parent_path(), ec);
  sqlite3* copy = nullptr;
  std::optional<std::string> failure;
  if (sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    failure = std::string(sqlite3_errmsg(copy));
  else
    failure = copyDatabase(copy, db_->connection);
  sqlite3_close(copy);
  if (failure) {
    for (std::string_view suffix : {std::string_view(), std::string_view("-journal")})
      std::filesystem::remove(withSuffix(target, suffix), ec);
  }
  return failure;
}

std::optional<std::string> KeyValueStore::restoreFrom(const std::filesystem::path& source) {
  if (!db_->connection || db_->readOnly) return problem().empty() ? std::string("the save cannot be written") : problem();
  if (auto bad = checkSave(source)) return bad;
  sqlite3* from = openToRead(source);
  if (!from) return std::string("cannot open ") + source.string();
  auto failure = copyDatabase(db_->connection, from);
  sqlite3_close(from);
  if (failure) return failure;
  db_->pending.clear();
  db_->erasedAll = false;
  return std::nullopt;
}

std::optional<std::string> KeyValueStore::checkSave(const std::filesystem::path& file) {
  if (const auto problem = notADatabase(file)) return problem->reason;
  Database database;
  database.file = file;
  database.connection = openToRead(file);
  if (!database.connection) return "cannot open " + file.string();
  const auto version = database.firstText("PRAGMA user_version");
  if (!version) return database.failure("reading the schema version").reason;
  if (*version != std::to_string(kSchemaVersion)) return "schema version " + *version + ", not " + std::to_string(kSchemaVersion);
  const auto check = database.firstText("PRAGMA quick_check");
  if (!check) return database.failure("integrity check").reason;
  if (*check != "ok") return "integrity check: " + *check;
  const auto rows = database.firstText("SELECT count(*) FROM entries");
  if (!rows) return database.failure("reading the entries").reason;
  if (*rows == "0") return std::string("no entries");
  return std::nullopt;
}

namespace {

std::unique_ptr<KeyValueStore>& current() {
  static std::unique_ptr<KeyValueStore> instance;
  return instance;
}

} // namespace

KeyValueStore& store() {
  auto& instance = current();
  if (!instance) instance = KeyValueStore::inMemory();
  return *instance;
}

KeyValueStore& openStore(const std::filesystem::path& file) {
  auto& instance = current();
  instance.reset();
  instance = KeyValueStore::open(file);
  return *instance;
}

void closeStore() { current().reset(); }

} // namespace eng

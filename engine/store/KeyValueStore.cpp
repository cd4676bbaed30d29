#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <optional>
#include <system_error>

namespace eng {
namespace {

constexpr int kSchemaVersion = 1;
// Only a second copy of the game on the same save makes us wait, and a frame should not wait long.
constexpr int kBusyTimeoutMillis = 1000;
constexpr std::string_view kMemoryOnly = "progress is kept in memory only until the game quits";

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
// (read-only, locked by another process, disk full) is left exactly as it is.
struct Problem {
  std::string reason;
  bool damaged;
};

bool isDamageCode(int code) {
  switch (code & 0xff) {
  case SQLITE_BUSY:
  case SQLITE_LOCKED:
  case SQLITE_NOMEM:
  case SQLITE_READONLY:
  case SQLITE_FULL:
  case SQLITE_INTERRUPT: return false;
  default: return true;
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
  sqlite3* connection = nullptr;
  std::filesystem::path file;  // empty in memory
  Statement select, exists, upsert, erase, eraseAll, begin, commit;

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
    return {std::string(step) + ": " + message(), isDamageCode(sqlite3_extended_errcode(connection))};
  }

  bool execute(const char* sql) { return sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  std::optional<std::string> firstText(const char* sql) {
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

  // Checks the file, creates the schema in an empty one and prepares the statements.
  std::optional<Problem> setUp() {
    const bool onDisk = !file.empty();
    sqlite3_extended_result_codes(connection, 1);
    sqlite3_busy_timeout(connection, kBusyTimeoutMillis);
    if (onDisk) {
      if (sqlite3_db_readonly(connection, "main") == 1) return Problem{"the file is read-only", false};
      // Closing must not fold the log into a file that fails its checks: it is kept aside exactly as found.
      sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      const auto check = firstText("PRAGMA quick_check");
      if (!check) return failure("integrity check");
      if (*check != "ok") return Problem{"integrity check: " + *check, true};
    }
    const auto version = firstText("PRAGMA user_version");
    const auto objects = firstText("SELECT count(*) FROM sqlite_schema");
    if (!version || !objects) return failure("reading the schema");
    // A file of another schema is checked before anything changes it, so that it is kept aside as found.
    const bool fresh = *version == "0" && *objects == "0";
    if (!fresh && *version != std::to_string(kSchemaVersion)) return Problem{"unknown schema version " + *version, true};
    if (!fresh && !prepareStatements()) return Problem{"unknown schema: " + message(), true};
    if (onDisk) {
      const auto mode = firstText("PRAGMA journal_mode = WAL");
      if (!mode) return failure("write-ahead log");
      if (*mode != "wal") return Problem{"the write-ahead log cannot be used (journal mode " + *mode + ")", false};
      // With the write-ahead log, NORMAL keeps every commit through a crash or kill of the process; only a power
      // loss can undo the last commits, and flush() covers that at focus loss and quit.
      if (!execute("PRAGMA synchronous = NORMAL")) return failure("synchronous mode");
    }
    if (fresh && !(execute(kCreateSchema) && prepareStatements())) return failure("creating the table");
    if (onDisk) sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return std::nullopt;
  }

  // Reads the key's row; calls read(run) and returns true when it holds the wanted kind.
  template <class Read>
  bool find(std::string_view key, Kind wanted, Read read) const {
    if (!connection) return false;
    Run run(select);
    run.bind(1, key);
    const int result = run.step();
    if (result == SQLITE_DONE) return false;
    if (result != SQLITE_ROW) {
      log::error("Could not read save key \"" + std::string(key) + "\" from " + where() + ": " + message());
      return false;
    }
    const std::string_view stored = run.text(0);
    if (stored != kindName(wanted)) {
      log::warning("Save key \"" + std::string(key) + "\" holds a value of kind " + std::string(stored) + ", not " +
                   std::string(kindName(wanted)) + "; using the default");
      return false;
    }
    read(run);
    return true;
  }

  // Statements that change the store run inside the open transaction, starting one when there is none.
  // describe() names the change for the error line, so a write that succeeds builds no text.
  void change(const Statement& statement, auto describe, auto bind) {
    if (!connection) return;
    if (sqlite3_get_autocommit(connection)) {
      Run open(begin);
      if (open.step() != SQLITE_DONE)
        log::error("Could not start a save transaction in " + where() + " (" + message() +
                   "); this write is committed on its own");
    }
    Run run(statement);
    bind(run);
    if (run.step() != SQLITE_DONE) log::error("Could not " + describe() + " in " + where() + ": " + message());
  }

  template <class Value>
  void write(std::string_view key, Kind kind, Value value) {
    change(
        upsert, [key] { return "write save key \"" + std::string(key) + "\""; },
        [&](Run& run) {
          run.bind(1, key);
          run.bind(2, kindName(kind));
          run.bind(3, value);
        });
  }

  void commitPending() {
    if (!connection || sqlite3_get_autocommit(connection)) return;
    Run run(commit);
    // A commit that fails while the transaction stays open (another process holding the lock) is retried by
    // the next one; nothing written so far is dropped.
    if (run.step() != SQLITE_DONE) log::error("Could not commit the save to " + where() + ": " + message());
  }

  void checkpoint() {
    if (!connection || file.empty()) return;
    if (!execute("PRAGMA wal_checkpoint(TRUNCATE)"))
      log::error("Could not write the save log into " + where() + ": " + message());
  }
};

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& requested) {
  // SQLite reads an empty name as a private temporary file, which would silently keep nothing.
  if (requested.empty()) {
    log::error("No save database file was named; " + std::string(kMemoryOnly));
    return inMemory();
  }
  std::error_code ec;
  std::filesystem::path file = std::filesystem::absolute(requested, ec);
  if (ec) file = requested;
  // A folder that cannot be made shows up as a file that cannot be created, just below.
  std::filesystem::create_directories(file.parent_path(), ec);

  const auto attempt = [&file]() -> std::pair<std::unique_ptr<Database>, std::optional<Problem>> {
    auto database = std::make_unique<Database>();
    database->file = file;
    if (sqlite3_open_v2(file.c_str(), &database->connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
      return {nullptr, database->failure("opening")};
    if (auto problem = database->setUp()) return {nullptr, std::move(problem)};
    return {std::move(database), std::nullopt};
  };

  auto [database, problem] = attempt();
  if (database) return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(database)));

  const std::string path = file.string();
  if (!pathExists(file)) {
    log::error("Could not create the save database " + path + " (" + problem->reason + "); " +
               std::string(kMemoryOnly));
    return inMemory();
  }
  // Only files are moved aside: a folder at that path is never renamed under the player's feet.
  std::error_code ignored;
  if (std::filesystem::is_directory(file, ignored)) {
    log::error("The save database " + path + " is a folder, not a file; it is left as it is and " +
               std::string(kMemoryOnly));
    return inMemory();
  }
  if (!problem->damaged) {
    log::error("Could not open the save database " + path + " (" + problem->reason +
               "); the file is left as it is and " + std::string(kMemoryOnly));
    return inMemory();
  }
  const std::filesystem::path aside = asideName(file);
  if (const auto moveError = moveAside(file, aside)) {
    log::error("The save database " + path + " is damaged (" + problem->reason + ") and could not be moved to " +
               aside.string() + " (" + *moveError + "); " + std::string(kMemoryOnly));
    return inMemory();
  }
  auto [fresh, freshProblem] = attempt();
  if (!fresh) {
    log::error("The save database " + path + " is damaged (" + problem->reason + ") and was moved to " +
               aside.string() + ", but a fresh one could not be created (" + freshProblem->reason + "); " +
               std::string(kMemoryOnly));
    return inMemory();
  }
  log::error("The save database " + path + " is damaged (" + problem->reason + "); moved it to " + aside.string() +
             " and started a fresh save");
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(fresh)));
}

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() {
  auto database = std::make_unique<Database>();
  std::optional<Problem> problem;
  if (sqlite3_open_v2(":memory:", &database->connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    problem = database->failure("opening");
  else
    problem = database->setUp();
  if (problem) {
    // Only when memory itself runs out; every read then gives its default and writes are dropped.
    log::error("Could not create the in-memory store (" + problem->reason + "); nothing will be kept");
    database->close();
  }
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(database)));
}

KeyValueStore::KeyValueStore(std::unique_ptr<Database> database) : db_(std::move(database)) {}

KeyValueStore::~KeyValueStore() { flush(); }

std::int32_t KeyValueStore::getInt(std::string_view key, std::int32_t fallback) const {
  std::int32_t value = fallback;
  db_->find(key, Kind::Int, [&](const Run& run) { value = static_cast<std::int32_t>(run.integer(1)); });
  return value;
}

float KeyValueStore::getFloat(std::string_view key, float fallback) const {
  float value = fallback;
  db_->find(key, Kind::Float,
            [&](const Run& run) { value = std::bit_cast<float>(static_cast<std::int32_t>(run.integer(1))); });
  return value;
}

std::string KeyValueStore::getText(std::string_view key, std::string_view fallback) const {
  std::string value(fallback);
  db_->find(key, Kind::Text, [&](const Run& run) { value = run.text(1); });
  return value;
}

void KeyValueStore::setInt(std::string_view key, std::int32_t value) {
  db_->write(key, Kind::Int, std::int64_t{value});
}

// Floats are kept as their 32-bit pattern: exact for every value, where a REAL column would turn NaN into NULL.
void KeyValueStore::setFloat(std::string_view key, float value) {
  db_->write(key, Kind::Float, std::int64_t{std::bit_cast<std::int32_t>(value)});
}

void KeyValueStore::setText(std::string_view key, std::string_view value) { db_->write(key, Kind::Text, value); }

bool KeyValueStore::hasKey(std::string_view key) const {
  if (!db_->connection) return false;
  Run run(db_->exists);
  run.bind(1, key);
  const int result = run.step();
  if (result != SQLITE_ROW && result != SQLITE_DONE)
    log::error("Could not look up save key \"" + std::string(key) + "\" in " + db_->where() + ": " + db_->message());
  return result == SQLITE_ROW;
}

void KeyValueStore::deleteKey(std::string_view key) {
  db_->change(
      db_->erase, [key] { return "delete save key \"" + std::string(key) + "\""; },
      [key](Run& run) { run.bind(1, key); });
}

void KeyValueStore::deleteAll() {
  db_->change(
      db_->eraseAll, [] { return std::string("delete every save key"); }, [](Run&) {});
}

void KeyValueStore::commit() { db_->commitPending(); }

void KeyValueStore::flush() {
  db_->commitPending();
  db_->checkpoint();
}

bool KeyValueStore::inMemoryOnly() const { return db_->file.empty(); }

const std::filesystem::path& KeyValueStore::file() const { return db_->file; }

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

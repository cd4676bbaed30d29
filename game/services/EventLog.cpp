/*
 * Appends events as JSON lines to an optional file and mirrors them in a bounded list in memory,
 * both held in one shared state. Append works with or without an open file, and Last picks its
 * source by whether a path is set. Reading goes through a separate input stream, which relies on
 * the flush after each append. Nothing here locks, so calls belong on one thread.
 */
#include "game/services/EventLog.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ctime>
#include <deque>
#include <fstream>

namespace VexaGames::EventLog {

namespace {

// Enough for the console and the tests; the file keeps everything.
constexpr std::size_t kSessionLimit = 2000;

struct State {
  std::vector<LoggedEvent> session;
  std::ofstream file;
  // Set only by a successful Open and emptied by Close or a failed Open.
  std::filesystem::path path;
};

State& state() {
  static State s;
  return s;
}

std::vector<LoggedEvent> Tail(const std::vector<LoggedEvent>& all, std::size_t count) {
  // The test avoids unsigned wrap-around: 3 events with count 10 start at 0, 10 events with count
  // 3 start at 7.
  const std::size_t from = all.size() > count ? all.size() - count : 0;
  return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
}

} // namespace

bool Open(const std::filesystem::path& file) {
  State& s = state();
  s.file.close();
  // Closing a stream that has no file sets its fail bit, so the state is reset before the open is
  // judged.
  s.file.clear();
  s.file.open(file, std::ios::app | std::ios::binary);
  if (!s.file) {
    eng::log::error("cannot write the event log " + file.string());
    s.path.clear();
    return false;
  }
  s.path = file;
  return true;
}

void Close() {
  state().file.close();
  state().path.clear();
}

void Append(std::string_view kind, std::string_view name) {
  State& s = state();
  LoggedEvent event{eng::WallClock::nowMillis(), std::string(kind), std::string(name)};
  if (s.file.is_open()) {
    // One write and a flush per event: a crash can tear at most the last line, which the reader skips.
    s.file << nlohmann::json{{"t", event.unixMillis}, {"kind", event.kind}, {"name", event.name}}.dump() << '\n';
    s.file.flush();
  }
  // At 2000 events the oldest 1000 go together, so the rest are shifted once per 1000 appends and
  // not on each one.
  if (s.session.size() >= kSessionLimit) s.session.erase(s.session.begin(), s.session.begin() + kSessionLimit / 2);
  s.session.push_back(std::move(event));
}

std::vector<LoggedEvent> Last(std::size_t count) {
  if (!state().path.empty()) return ReadLast(state().path, count);
  return Tail(state().session, count);
}

std::vector<LoggedEvent> ReadLast(const std::filesystem::path& file, std::size_t count, std::size_t* skipped) {
  std::ifstream in(file, std::ios::binary);
  // A sliding window: the whole file is scanned, but no more than count events are kept after each
  // line.
  std::deque<LoggedEvent> last;
  if (count == 0) return {};
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // Not an object (a discarded parse included): every find gives end().
    const nlohmann::json doc = nlohmann::json::parse(line, nullptr, false);
    const auto t = doc.find("t");
    const auto kind = doc.find("kind");
    const auto name = doc.find("name");
    // Types are checked before get, which would throw on a mismatch.
    if (t == doc.end() || !t->is_number_integer() || kind == doc.end() || !kind->is_string() || name == doc.end() ||
        !name->is_string()) {
      // Added to the caller's value, which is not reset here.
      if (skipped) ++*skipped;
      continue;
    }
    last.push_back({t->get<std::int64_t>(), kind->get<std::string>(), name->get<std::string>()});
    if (last.size() > count) last.pop_front();
  }
  return {last.begin(), last.end()};
}

// Refers to the live list, so a later Append or ClearSession can invalidate iterators into it.
const std::vector<LoggedEvent>& Session() { return state().session; }
void ClearSession() { state().session.clear(); }

std::string Describe(const LoggedEvent& event) {
  std::int64_t seconds = event.unixMillis / 1000;
  std::int64_t millis = event.unixMillis % 1000;
  // Division truncates towards zero, so times before 1970 need a borrow: -1 ms becomes second -1
  // and 999 ms, printed as 1969-12-31T23:59:59.999Z.
  if (millis < 0) {
    millis += 1000;
    --seconds;
  }
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  char stamp[40];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
  char withMillis[48];
  std::snprintf(withMillis, sizeof withMillis, "%s.%03dZ", stamp, static_cast<int>(millis));
  return std::string(withMillis) + " " + event.kind + " " + event.name;
}

} // namespace VexaGames::EventLog

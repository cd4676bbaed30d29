// The local event log behind the analytics service and the social-network SDK: every design, advertisement
// and custom event is appended with its time stamp, one JSON object per line, to events.jsonl in the data
// folder. The last events of this run are also kept in memory for the developer console and tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace VexaGames {

struct LoggedEvent {
  std::int64_t unixMillis = 0;  // wall clock, UTC
  std::string kind;             // "design", "ad" or "custom"
  std::string name;
};

namespace EventLog {

inline constexpr std::string_view FileName = "events.jsonl";

// From now on events are also appended to file. False, with an error line, when it cannot be opened.
bool Open(const std::filesystem::path& file);
void Close();

void Append(std::string_view kind, std::string_view name);

// The last count events: from the open file, else from this run's memory. Oldest first.
std::vector<LoggedEvent> Last(std::size_t count);
// The last count events of a log file. A torn or foreign line is skipped and, when skipped is given,
// counted there (blank lines are not counted).
std::vector<LoggedEvent> ReadLast(const std::filesystem::path& file, std::size_t count, std::size_t* skipped = nullptr);

// This run's events, oldest first; tests clear it between cases.
const std::vector<LoggedEvent>& Session();
void ClearSession();

// "2026-12-23T01:53:47.123Z design ad_Total_Reward_Request"
std::string Describe(const LoggedEvent& event);

} // namespace EventLog
} // namespace VexaGames

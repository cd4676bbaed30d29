/*
 * Fills a log with numbered lines of known size and reads the files back to see which numbers
 * ended up where. The writing goes through openFile, info and closeFile in a fresh temporary
 * folder. Each file is then reduced by lineNumbers to a list of ints, which is compared with the
 * list range builds.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The numbers of the "line <n>" entries of a log file, in file order.
std::vector<int> lineNumbers(const fs::path& file) {
  std::ifstream in(file);
  std::vector<int> numbers;
  std::smatch match;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, match, std::regex(R"(^\[info\] line (\d+) )"))) numbers.push_back(std::stoi(match[1]));
  return numbers;
}

std::vector<int> range(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

// An earlier run left a log close to the limit; this run writes 35 lines of about 100 KB, ten to a file.
TEST(LogFile, RotatesBeforeOneMegabyteKeepingThreeOldFiles) {
  std::string pattern = (fs::temp_directory_path() / "scoopworks-log-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  const fs::path log = folder / "scoopworks.log";
  // These 1,000,001 bytes leave 48,575 below 1 MiB, less than one 102,400-byte line, so none of
  // the new lines fits in this file.
  std::ofstream(log) << std::string(1000000, 'o') << "\n";

  eng::log::Capture quiet;
  ASSERT_TRUE(eng::log::openFile(log));
  const std::string filler(100 * 1024, 'x');
  // Ten lines take a little over 1,024,000 bytes and an eleventh would pass 1,048,576, so the
  // files break after 9, 19 and 29.
  for (int n = 0; n < 35; ++n) eng::log::info("line " + std::to_string(n) + " " + filler);
  eng::log::closeFile();
  ASSERT_TRUE(eng::log::openFile(log));
  eng::log::info("line 35 from the next run");
  eng::log::closeFile();

  EXPECT_EQ(lineNumbers(log), range(30, 35));
  EXPECT_EQ(lineNumbers(folder / "scoopworks.log.1"), range(20, 29));
  EXPECT_EQ(lineNumbers(folder / "scoopworks.log.2"), range(10, 19));
  EXPECT_EQ(lineNumbers(folder / "scoopworks.log.3"), range(0, 9));
  EXPECT_FALSE(fs::exists(folder / "scoopworks.log.4")) << "the earlier run's log was the oldest and went";
  for (const auto& entry : fs::directory_iterator(folder)) EXPECT_LE(fs::file_size(entry.path()), 1024u * 1024u);
  fs::remove_all(folder);
}

} // namespace

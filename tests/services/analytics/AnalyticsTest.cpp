/*
 * Logs event names that need escaping, flushes, then reads the log file back line by line and
 * parses each line as JSON. The names must return unchanged and in order, except the one with an
 * invalid UTF-8 byte, which is checked by its prefix alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "services/analytics/Analytics.h"
#include "tests/support/TempDataFolder.h"

namespace Services {
namespace {

TEST(AnalyticsTest, EachEventIsOneJsonLineWithTimeAndName) {
  Engine::Testing::TempDataFolder folder;
  const std::vector<std::string> names = {"battle_start", "say \"hi\"", "two\nlines", "tab\tand \\", "ünïcode"};
  for (const std::string& name : names) Analytics::LogEvent(name);
  // Logged last, so that it can be checked with back() and popped before the lists are compared.
  Analytics::LogEvent("bad \xff byte");
  Analytics::Flush();

  std::ifstream file(folder.path() / Analytics::FILE_NAME);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  // A line break written raw from "two\nlines" would raise this count.
  ASSERT_EQ(lines.size(), names.size() + 1);
  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  std::vector<std::string> logged;
  for (const std::string& line : lines) {
    const Engine::Json event = Engine::Json::parse(line);  // throws on a line that is not JSON
    EXPECT_TRUE(std::regex_match(event.at("time").get<std::string>(), iso)) << line;
    logged.push_back(event.at("name"));
  }
  EXPECT_TRUE(logged.back().starts_with("bad "));  // the broken byte replaced, the line still JSON
  logged.pop_back();
  EXPECT_EQ(logged, names);
}

}  // namespace
}  // namespace Services

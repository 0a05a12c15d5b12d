// The date text, mm-dd-yyyy, from the local date of the process; the clock
// is faked in a child process (faketime) for the turn of the century.
#include "io/datetext.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>

#include "host/host.h"
#include "support/fakeclock.h"
#include "support/probe.h"
#include "support/process.h"

namespace corvane {
namespace {

TEST(DateText, TodayInTheProcess) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char expected[16];
  std::strftime(expected, sizeof expected, "%m-%d-%Y", &local);
  std::string text = datetext(host::realhost().surroundings);
  EXPECT_TRUE(std::regex_match(text, std::regex("[01][0-9]-[0-3][0-9]-[0-9]{4}"))) << text;
  if (text != expected) {  // midnight may have passed between the two readings
    now = std::time(nullptr);
    localtime_r(&now, &local);
    std::strftime(expected, sizeof expected, "%m-%d-%Y", &local);
  }
  EXPECT_EQ(text, expected);
}

TEST(DateText, FakedClock) {
  SKIP_WITHOUT_FAKE_CLOCK();
  struct Case {
    const char* clock;
    const char* text;
  } cases[] = {
      {"1999-12-31 23:59:00", "12-31-1999"}, {"2000-01-01 00:01:00", "01-01-2000"},
      {"1995-07-04 12:00:00", "07-04-1995"}, {"1980-01-01 12:00:00", "01-01-1980"},
      {"2099-12-31 12:00:00", "12-31-2099"},
  };
  for (const Case& c : cases) {
    testing::RunOptions options;
    testing::fakeclock(options, c.clock);
    testing::RunResult run = testing::runprobe({"datetext"}, options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::string("[") + c.text + "]\r\n") << c.clock;
  }
}

}  // namespace
}  // namespace corvane

// The memory floor: under every address-space limit from below what the
// program needs to start to well above it, a run that starts either ends
// normally with the right bulletin or ends with the "Out of memory" report,
// status 1 and an explanation on standard error, never by a signal or an
// abort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "faults/faultboard.h"
#include "support/buildkind.h"
#include "support/reportline.h"

namespace corvane::testing {
namespace {

enum class Outcome {
  notexecuted,  // the kernel could not map the program: killed before its first step
  notloaded,    // the dynamic loader could not map a library: status 127, nothing on stdout
  outofmemory,  // status 1, the "Out of memory" report ending the output, and an explanation
  normal,       // status 0, the right bulletin
  wrong,        // anything else: a signal, an abort, another report, a wrong page
};

const char* name(Outcome outcome) {
  switch (outcome) {
    case Outcome::notexecuted: return "not executed";
    case Outcome::notloaded: return "not loaded";
    case Outcome::outofmemory: return "Out of memory";
    case Outcome::normal: return "normal end";
    case Outcome::wrong: return "wrong";
  }
  return "";
}

class MemoryLimit : public FaultBoard {
 protected:
  void SetUp() override {
    if (kSanitizedBuild)
      GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space for its shadow "
                      "memory, so under no address-space limit can the program start";
    if (undermemcheck())
      GTEST_SKIP() << "memcheck runs the program in address space of its own, with its own "
                      "allocator";
    script("bulletin.txt", {"numusers", "statestat", "subscribers list.txt", "multimail 5 1234",
                            "addfile list.txt", "blank"});
    bulletin_ = goodbulletin();
  }

  Outcome runwithin(long kilobytes, std::string& seen) const {
    RunOptions options;
    options.shellprefix = "ulimit -v " + std::to_string(kilobytes) + " || exit 99;";
    RunResult result = run(options);
    seen = "status " + std::to_string(result.status) + ": " + result.out + result.err;
    if (result.status == 99) ADD_FAILURE() << "the shell cannot set the limit";
    if (result.status > 128 && result.out.empty() && result.err.empty())
      return Outcome::notexecuted;
    if (result.status == 127 && result.out.empty()) return Outcome::notloaded;
    std::vector<Report> reports = endreports(result.out);
    // The report, and on standard error the operator is told why.
    if (result.status == 1 && reports.size() == 1 && reports[0].text == "Out of memory")
      return result.err.starts_with("corvane: ") ? Outcome::outofmemory : Outcome::wrong;
    if (result.status == 0 && reports.empty() && read("bulletin.txt") == bulletin_)
      return Outcome::normal;
    return Outcome::wrong;
  }

  std::string bulletin_;
};

TEST_F(MemoryLimit, EveryLimitGivesTheReportOrANormalEnd) {
  // Coarse steps up to the first limit under which the program starts...
  constexpr long kCoarse = 256;
  long first = 0;
  std::string seen;
  for (long limit = kCoarse; limit <= 256 * 1024 && first == 0; limit += kCoarse) {
    Outcome outcome = runwithin(limit, seen);
    if (outcome != Outcome::notexecuted && outcome != Outcome::notloaded) first = limit;
  }
  ASSERT_GT(first, 0) << "the program never started";

  // ...then fine steps around it, and wider ones well above it. Once the
  // program has started under a limit, it starts under every greater one.
  std::vector<long> limits;
  for (long limit = first - kCoarse; limit < first + 2048; limit += 8) limits.push_back(limit);
  for (long limit = first + 2048; limit <= first + 16384; limit += 1024) limits.push_back(limit);
  bool started = false;
  int outofmemory = 0;
  int normal = 0;
  for (long limit : limits) {
    Outcome outcome = runwithin(limit, seen);
    SCOPED_TRACE(std::to_string(limit) + " KiB: " + name(outcome));
    if (outcome == Outcome::outofmemory) ++outofmemory;
    if (outcome == Outcome::normal) ++normal;
    bool starts = outcome != Outcome::notexecuted && outcome != Outcome::notloaded;
    EXPECT_FALSE(started && !starts) << seen;
    EXPECT_NE(outcome, Outcome::wrong) << seen;
    started = started || starts;
  }
  // The steps found the window in which the program starts but cannot run.
  EXPECT_GT(outofmemory, 0);
  EXPECT_GT(normal, 0);
}

}  // namespace
}  // namespace corvane::testing

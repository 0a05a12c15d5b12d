// The census's scratch file exists only while the census runs: a signal
// that ends the run during it (strace sends it as the census writes its
// first record) takes the file with it, with --atomic too. A census that
// fails keeps it, as the record rules say.
#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "faults/faultboard.h"
#include "support/stracelog.h"

namespace corvane::testing {
namespace {

class ScratchSignal : public FaultBoard {
 protected:
  void SetUp() override {
    if (!stracecantrace())
      GTEST_SKIP() << "strace cannot trace here (not installed, or ptrace is refused)";
    script("bulletin.txt", {"numusers", "statestat", "blank"});
  }

  // The run, with strace doing what the expression says at the census's
  // first record written (the run's first positioned write).
  RunResult runwith(const std::string& inject, bool atomic) const {
    RunOptions traced;
    traced.wrapper = {"strace",    "-qq", "-o",
                      "/dev/null", "-e",  "inject=pwrite64:" + inject + ":when=1"};
    traced.env = {kNoLeakCheck};
    return run(traced, atomic ? std::vector<std::string>{"--atomic"} : std::vector<std::string>{});
  }
};

TEST_F(ScratchSignal, EndingSignalDuringTheCensusRemovesTheScratchFile) {
  const struct {
    int number;
    const char* name;
  } signals[] = {{SIGTERM, "TERM"}, {SIGINT, "INT"}, {SIGHUP, "HUP"}, {SIGALRM, "ALRM"}};
  for (bool atomic : {false, true}) {
    for (const auto& signal : signals) {
      SCOPED_TRACE(std::string(signal.name) + (atomic ? " with --atomic" : ""));
      write("bulletin.txt", kOldBulletin);
      RunResult result = runwith(std::string("signal=") + signal.name, atomic);
      EXPECT_EQ(result.status, 128 + signal.number) << result.out << result.err;
      EXPECT_FALSE(exists("bbsdata.tmp"));
      if (atomic) {
        EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
      }
      EXPECT_EQ(directorynames(temp.path()),
                (std::set<std::string>{"bulletin.txt", "corvane.dat", "list.txt", "userfile.dat"}));
    }
  }
}

TEST_F(ScratchSignal, FailedCensusKeepsTheScratchFile) {
  RunResult result = runwith("error=EIO", false);
  expectfailure(result, "Device I/O error");
  EXPECT_TRUE(exists("bbsdata.tmp"));
}

}  // namespace
}  // namespace corvane::testing

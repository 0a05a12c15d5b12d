// A user file that reaches past 4 GiB: a record must start within the first
// 4 GiB of it (its byte offset fits in 32 bits), so a walk over such a file
// stops with "Bad record number" at the first record beyond, as DOS would,
// instead of reading it. The file is sparse, on a tmpfs of the test's own,
// where reading its holes is quick.
#include <gtest/gtest.h>

#include "faults/faultboard.h"
#include "support/buildkind.h"
#include "support/expectedpage.h"

namespace corvane::testing {
namespace {

using LargeFile = FaultBoard;

// 4,098,252 records of 1048 bytes start within 4 GiB; the file holds one more.
constexpr long long kRecords = 4098253;

TEST_F(LargeFile, WalkStopsAtTheFirstRecordBeyondFourGibibytes) {
  REQUIRE_PRIVATE_MOUNTS();
  if (undermemcheck()) GTEST_SKIP() << "four million reads take too long under memcheck";
  makedirectory("disk");
  script("disk\\bulletin.txt", {"blank", "numusers"}, "disk\\");
  const std::string disk = quoted(host("disk"));
  const std::string setup = mounttmpfs(host("disk"), "size=1m") + " && truncate -s " +
                            std::to_string(kRecords * 1048) + " " + disk + "/userfile.dat";
  const std::string afterwards = "cp " + disk + "/bulletin.txt " + quoted(host("kept.txt"));
  RunResult result = runprivate(setup, afterwards);
  ASSERT_NE(result.status, 99) << result.err;
  expectfailure(result, "Bad record number");
  EXPECT_EQ(read("kept.txt"), pagestart(1));  // the blank line, and no count
}

}  // namespace
}  // namespace corvane::testing

// The fault matrix, full file systems: a tmpfs of the run's own (in a private
// mount namespace) with no room left while the bulletin is written or
// closed, no inode left for the bulletin, the user file, the scratch file or
// the mail list, no room for a scratch record, and the file-size limit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "faults/faultboard.h"
#include "support/expectedpage.h"
#include "support/namespaces.h"
#include "support/reportline.h"

namespace corvane::testing {
namespace {

class FullFileSystem : public FaultBoard {
 protected:
  void SetUp() override { makedirectory("disk"); }

  // A tmpfs at disk/ with the settings.
  std::string tmpfs(const std::string& settings) const {
    return mounttmpfs(host("disk"), settings);
  }
  // A tmpfs of 16 pages at disk/, filled up to the given number of pages.
  std::string filledleaving(int pages) const {
    std::string fill = host("disk/fill");
    return tmpfs("size=" + std::to_string(16 * page())) + " && " + fillup(host("disk")) +
           (pages > 0
                ? " && truncate -s -" + std::to_string(page() * pages) + " " + testing::quoted(fill)
                : "");
  }
  // A tmpfs gives a file its room a page at a time.
  static size_t page() { return static_cast<size_t>(::sysconf(_SC_PAGESIZE)); }
  // Copies a file out of the tmpfs, which ends with the run ("" when missing).
  static std::string keep(const std::string& from, const std::string& to) {
    return "{ cp " + testing::quoted(from) + " " + testing::quoted(to) + " 2>/dev/null || true; }";
  }
  // The names in disk/, kept in a file beside it.
  std::string keeplisting() const {
    return "ls -A " + testing::quoted(host("disk")) + " > " + testing::quoted(host("disk.txt"));
  }

  // The number of blank lines that make the bulletin just longer than a
  // page: the blocks of the first page fit in the room left, the next is the
  // last, partial one, which only the close writes.
  int blanklinesforlastblock() const {
    size_t empty = goodbulletin({}).size();
    return static_cast<int>((page() - empty) / bodyline("").size()) + 1;
  }
};

TEST_F(FullFileSystem, DiskFullWhileWritingTheBulletin) {
  REQUIRE_PRIVATE_MOUNTS();
  size_t threepages = 3 * page() / bodyline("").size();
  script("disk\\bulletin.txt", std::vector<std::string>(threepages, "blank"));
  std::string complete = goodbulletin();
  RunResult result =
      runprivate(filledleaving(1), keep(host("disk/bulletin.txt"), host("kept.txt")));
  ASSERT_NE(result.status, 99) << result.err;
  expectfailure(result, "Disk full");
  EXPECT_EQ(read("kept.txt"), complete.substr(0, page()));  // the blocks written before
  EXPECT_EQ(result.out.find("Corvane file written to disk"), std::string::npos);
}

TEST_F(FullFileSystem, DiskFullWhileClosingTheBulletin) {
  REQUIRE_PRIVATE_MOUNTS();
  script("disk\\bulletin.txt", std::vector<std::string>(blanklinesforlastblock(), "blank"));
  std::string complete = goodbulletin();
  ASSERT_GT(complete.size(), page());
  ASSERT_LE(complete.size(), page() + 512);
  RunResult result =
      runprivate(filledleaving(1), keep(host("disk/bulletin.txt"), host("kept.txt")));
  ASSERT_NE(result.status, 99) << result.err;
  expectfailure(result, "Disk full");
  EXPECT_EQ(read("kept.txt"), complete.substr(0, page()));
  EXPECT_EQ(result.out.find("Corvane file written to disk"), std::string::npos);
}

// A command fails while the bulletin's first block is still pending; the
// ending's close then meets the full disk: a second report, and the ending
// still closes everything and ends.
TEST_F(FullFileSystem, DiskFullWhenTheEndingClosesTheBulletinIsASecondReport) {
  REQUIRE_PRIVATE_MOUNTS();
  script("disk\\bulletin.txt", {"addfile nothere.txt"});
  RunResult result =
      runprivate(filledleaving(0), keep(host("disk/bulletin.txt"), host("kept.txt")));
  ASSERT_NE(result.status, 99) << result.err;
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(texts(endreports(result.out)),
            (std::vector<std::string>{"File not found", "Disk full"}))
      << result.out;
  EXPECT_EQ(read("kept.txt"), "");  // given up: nothing of its block reached the disk
}

TEST_F(FullFileSystem, NoInodeForTheBulletin) {
  REQUIRE_PRIVATE_MOUNTS();
  script("disk\\bulletin.txt", {"blank"});
  RunResult result = runprivate(tmpfs("nr_inodes=1"), keeplisting());  // the root's own
  ASSERT_NE(result.status, 99) << result.err;
  expectfailure(result, "Too many files");
  EXPECT_EQ(read("disk.txt"), "");
}

TEST_F(FullFileSystem, NoInodeForTheUserFileLeavesTheOldBulletin) {
  REQUIRE_PRIVATE_MOUNTS();
  write("bulletin.txt", kOldBulletin);
  script("bulletin.txt", {"blank"}, "disk\\");
  RunResult result = runprivate(tmpfs("nr_inodes=1"), keeplisting());
  ASSERT_NE(result.status, 99) << result.err;
  expectfailure(result, "Too many files");
  EXPECT_EQ(read("disk.txt"), "");
  EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
}

TEST_F(FullFileSystem, NoInodeForTheScratchFile) {
  REQUIRE_PRIVATE_MOUNTS();
  script("C:\\bulletin.txt", {"blank", "statestat", "blank"}, "C:\\");
  RunResult result = runprivate(tmpfs("nr_inodes=1"), keeplisting(), "disk", {"C:\\corvane.dat"});
  ASSERT_NE(result.status, 99) << result.err;
  expectfailure(result, "Too many files");
  EXPECT_EQ(read("bulletin.txt"), pagestart(1));  // the line before statestat, no footer
}

TEST_F(FullFileSystem, NoRoomForAScratchRecordLeavesTheScratchFile) {
  REQUIRE_PRIVATE_MOUNTS();
  script("C:\\bulletin.txt", {"blank", "statestat", "blank"}, "C:\\");
  RunResult result = runprivate(filledleaving(0), keeplisting(), "disk", {"C:\\corvane.dat"});
  ASSERT_NE(result.status, 99) << result.err;
  expectfailure(result, "Disk full");
  EXPECT_EQ(read("disk.txt"), "bbsdata.tmp\nfill\n");
  EXPECT_EQ(read("bulletin.txt"), pagestart(1));

  RunResult normal = runprivate(tmpfs("size=64k"), keeplisting(), "disk", {"C:\\corvane.dat"});
  expectsuccess(normal);
  EXPECT_EQ(read("disk.txt"), "");  // created and deleted again
}

TEST_F(FullFileSystem, NoInodeForTheMailList) {
  REQUIRE_PRIVATE_MOUNTS();
  script("bulletin.txt", {"blank", "multimail 5 1234", "blank"}, "disk\\");
  std::string setup = tmpfs("nr_inodes=2") + " && cp " + testing::quoted(host("userfile.dat")) +
                      " " + testing::quoted(host("disk/userfile.dat"));
  RunResult result = runprivate(setup, keeplisting());
  ASSERT_NE(result.status, 99) << result.err;
  expectfailure(result, "Too many files");
  EXPECT_EQ(read("disk.txt"), "userfile.dat\n");
  EXPECT_EQ(read("bulletin.txt"), pagestart(1));
}

TEST_F(FullFileSystem, FileSizeLimitIsDiskFull) {
  script("bulletin.txt", std::vector<std::string>(20, "blank"));
  std::string complete = goodbulletin();
  RunOptions limited;
  limited.shellprefix = "ulimit -f 1 || exit 99;";  // 512 bytes in dash, 1024 in bash
  RunResult result = run(limited);
  ASSERT_NE(result.status, 99) << result.err;
  expectfailure(result, "Disk full");  // EFBIG, with SIGXFSZ ignored
  std::string kept = read("bulletin.txt");
  EXPECT_TRUE(kept == complete.substr(0, 512) || kept == complete.substr(0, 1024)) << kept.size();
}

}  // namespace
}  // namespace corvane::testing

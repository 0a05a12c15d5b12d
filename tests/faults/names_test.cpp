// The fault matrix, names: a missing file or directory, a file where a
// directory is named (ENOTDIR), a symlink loop, a directory where a file is
// named, a name beyond DOS's 129 characters, and a host path beyond the
// host's limit (ENAMETOOLONG), for the script, the bulletin, the user file,
// a listing and the scratch file. Each run fails with its message, status 1,
// and leaves the old bulletin untouched or holding the line written before.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "faults/faultboard.h"

namespace corvane::testing {
namespace {

class Names : public FaultBoard {
 protected:
  void SetUp() override {
    makedirectory("sub");
    makedirectory("userdir");
    makedirectory("userdir/userfile.dat");
    makedirectory("bbsdata.tmp");
    ASSERT_EQ(::symlink("loop", host("loop").c_str()), 0);
  }
};

struct NameCase {
  const char* label;
  std::string bulletin, bbspath;
  std::vector<std::string> commands;
  std::vector<std::string> args;  // the command line: names the script
  const char* message;
  bool linebefore;  // the bulletin holds the title and one line; else it is the old one
};

TEST_F(Names, EachFailsWithItsMessageAndLeavesTheFilesAsPromised) {
  std::string tooLong;  // 15 directories of 8 characters: a full path of 143
  for (int i = 0; i < 15; ++i) tooLong += "deepdirs\\";
  tooLong += "x.txt";
  const NameCase cases[] = {
      {"missing script", "new.txt", "", {}, {"nothere.dat"}, "File not found", false},
      {"script in a missing directory",
       "new.txt",
       "",
       {},
       {"nodir\\x.dat"},
       "Path not found",
       false},
      {"script through a file", "new.txt", "", {}, {"list.txt\\x.dat"}, "Path not found", false},
      {"script is a directory", "new.txt", "", {}, {"sub"}, "Path/File access error", false},
      {"bulletin in a missing directory",
       "nodir\\new.txt",
       "",
       {"blank"},
       {},
       "Path not found",
       false},
      {"bulletin through a file", "list.txt\\new.txt", "", {"blank"}, {}, "Path not found", false},
      {"bulletin through a symlink loop",
       "loop\\new.txt",
       "",
       {"blank"},
       {},
       "Path not found",
       false},
      {"bulletin is a directory", "sub", "", {"blank"}, {}, "Path/File access error", false},
      {"bulletin name too long for DOS", tooLong, "", {"blank"}, {}, "Bad file name", false},
      {"user file in a missing directory",
       "bulletin.txt",
       "nodir\\",
       {"blank"},
       {},
       "Path not found",
       false},
      {"user file is a directory",
       "bulletin.txt",
       "userdir\\",
       {"blank"},
       {},
       "Path/File access error",
       false},
      {"missing listing",
       "bulletin.txt",
       "",
       {"blank", "addfile nothere.txt"},
       {},
       "File not found",
       true},
      {"listing in a missing directory",
       "bulletin.txt",
       "",
       {"blank", "subscribers nodir\\x"},
       {},
       "Path not found",
       true},
      {"listing is a directory",
       "bulletin.txt",
       "",
       {"blank", "regged sub"},
       {},
       "Path/File access error",
       true},
      {"scratch file is a directory",
       "bulletin.txt",
       "",
       {"blank", "statestat"},
       {},
       "Path/File access error",
       true},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.label);
    write("bulletin.txt", kOldBulletin);
    script(c.bulletin, c.commands, c.bbspath);
    expectfailure(run({}, c.args), c.message);
    EXPECT_EQ(read("bulletin.txt"), c.linebefore ? pagestart(1) : kOldBulletin);
    EXPECT_FALSE(exists("new.txt"));
    EXPECT_FALSE(exists("nodir"));
  }
  EXPECT_FALSE(exists("userfile.dat/x"));
}

// DOS names stop at 129 characters and 8.3 components, far below the host's
// limits; a drive whose root is a host directory deeper than PATH_MAX is
// where the host refuses a name as too long.
TEST_F(Names, HostPathTooLongIsBadFileName) {
  std::string deep = temp.path();
  while (deep.size() <= 4200) deep += "/" + std::string(200, 'd');
  ASSERT_TRUE(commandworks("mkdir -p " + testing::quoted(deep)));
  struct Case {
    const char* label;
    std::string bulletin, bbspath;
  } cases[] = {
      {"the bulletin", "D:\\NEW.TXT", ""},
      {"the user file", "bulletin.txt", "D:\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    write("bulletin.txt", kOldBulletin);
    script(c.bulletin, {"blank"}, c.bbspath);
    RunOptions options;
    options.env = {"CORVANE_DRIVE_D=" + deep};
    expectfailure(run(options), "Bad file name");  // ENAMETOOLONG
    EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
  }
}

}  // namespace
}  // namespace corvane::testing

// The file layer over the in-memory file system: the case-blind resolution
// whatever order a listing comes in, the calls a name costs, what opening
// refuses, and a pattern's deletion in byte order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/closing.h"
#include "io/deletefile.h"
#include "io/messages.h"
#include "io/textfile.h"
#include "support/fatalcheck.h"
#include "support/memoryfs.h"

namespace corvane {
namespace {

using testing::MemoryFileSystem;
using Calls = std::vector<std::string>;

// Drive C: is /c, the working directory.
class InMemory : public ::testing::Test {
 protected:
  InMemory() {
    fs.makedirectory("/c");
    fs.setenvironment("CORVANE_DRIVE_C", "/c");
    fs.setworkingdirectory("/c");
  }
  std::string firstline(const std::string& name) {
    openinput(fs.host(), 3, name);
    std::string line = readline(3);
    closefile(3);
    return line;
  }

  MemoryFileSystem fs;
  testing::ChannelsClosedAtEnd closed;
};

// The listing comes in reverse byte order here: the first match in byte
// order is taken all the same, in the directories on the way as in the
// last component.
TEST_F(InMemory, FirstMatchInByteOrderWhateverTheListingsOrder) {
  for (const char* directory : {"/c/vbbs", "/c/Vbbs", "/c/VBBs"}) {
    fs.makedirectory(directory);
    for (const char* file : {"/subs.lst", "/Subs.Lst", "/SUBs.lst"})
      fs.makefile(std::string(directory) + file, std::string(directory) + file + "\r\n");
  }
  EXPECT_EQ(firstline("VBBS\\SUBS.LST"), "/c/VBBs/SUBs.lst");
  EXPECT_EQ(firstline("vbbs\\SUBS.LST"), "/c/vbbs/SUBs.lst");
  EXPECT_EQ(firstline("VBBS\\subs.lst"), "/c/VBBs/subs.lst");
}

// A name spelt as on disk costs one open and no listing; each component in
// another case costs a listing of its directory.
TEST_F(InMemory, NameAsWrittenCostsOneOpen) {
  fs.makedirectory("/c/Vbbs");
  fs.makedirectory("/c/Vbbs/Lists");
  fs.makefile("/c/Vbbs/Lists/Subs.Lst", "subs\r\n");
  struct Case {
    const char* name;
    size_t listings;
  } cases[] = {
      {"Vbbs\\Lists\\Subs.Lst", 0},
      {"Vbbs\\Lists\\SUBS.LST", 1},
      {"VBBS\\LISTS\\SUBS.LST", 3},
  };
  for (const Case& c : cases) {
    fs.forgetcalls();
    EXPECT_EQ(firstline(c.name), "subs") << c.name;
    EXPECT_EQ(fs.calls({"list"}).size(), c.listings) << c.name;
    EXPECT_EQ(fs.calls({"open"}), Calls{"open /c/Vbbs/Lists/Subs.Lst"}) << c.name;
  }
}

// What opening refuses, and with which error, where the kernel of a root
// test machine would give another answer or none.
TEST_F(InMemory, OpeningRefuses) {
  fs.makedirectory("/c/dir");
  fs.makefile("/c/file.txt", "x\r\n");
  fs.makefile("/c/ro.txt", "r\r\n", 0444);
  fs.makefile("/c/noread.txt", "u\r\n", 0200);
  struct Case {
    const char* what;
    bool writing;
    const char* name;
    int number;
  } cases[] = {
      {"a directory read", false, "dir", kPathFileAccessError},
      {"a directory written", true, "dir", kPathFileAccessError},
      {"a read-only file written", true, "ro.txt", kPathFileAccessError},
      {"a file without read permission", false, "noread.txt", kPathFileAccessError},
      {"a missing file read", false, "missing.txt", kFileNotFound},
      {"a file under a file", false, "file.txt\\x.txt", kPathNotFound},
      {"a file in a missing directory", true, "nodir\\x.txt", kPathNotFound},
  };
  for (const Case& c : cases) {
    int number = testing::fatalnumber([&] {
      if (c.writing) openoutput(fs.host(), 2, c.name);
      else openinput(fs.host(), 3, c.name);
    });
    testing::closechannels();
    EXPECT_EQ(number, c.number) << c.what;
  }
  EXPECT_EQ(fs.contents("/c/ro.txt"), "r\r\n");
  EXPECT_EQ(fs.names("/c"), (Calls{"dir", "file.txt", "noread.txt", "ro.txt"}));
}

// A pattern's matches go in byte order, a symbolic link as itself and not
// its file, until one that may not go (read-only) stops the delete; what
// comes after it stays, and so does what the pattern does not match.
TEST_F(InMemory, PatternDeletesInByteOrderUntilOneMayNotGo) {
  fs.makefile("/c/a.tmp", "");
  fs.makefile("/c/B.TMP", "");
  fs.makefile("/c/d.txt", "kept\r\n");
  fs.makesymlink("/c/link.tmp", "d.txt");
  fs.makefile("/c/r.tmp", "", 0444);
  fs.makefile("/c/z.tmp", "");
  fs.forgetcalls();
  EXPECT_EQ(testing::fatalnumber([this] { deletefile(fs.host(), "*.TMP"); }), kPathFileAccessError);
  EXPECT_EQ(fs.calls({"unlink"}),
            (Calls{"unlink /c/B.TMP", "unlink /c/a.tmp", "unlink /c/link.tmp"}));
  EXPECT_EQ(fs.names("/c"), (Calls{"d.txt", "r.tmp", "z.tmp"}));
  EXPECT_EQ(fs.contents("/c/d.txt"), "kept\r\n");
}

}  // namespace
}  // namespace corvane

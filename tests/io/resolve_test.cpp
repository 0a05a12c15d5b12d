// Finding host files for DOS names: letter case ignored, the exact spelling
// first, otherwise the first match in byte order; created files keep the case
// the name was written in.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "io/closing.h"
#include "io/fatal.h"
#include "io/recordfile.h"
#include "io/textfile.h"
#include "support/fatalcheck.h"
#include "support/iotest.h"

namespace corvane {
namespace {

using testing::readfile;
using testing::writefile;

class Resolve : public testing::IoTest {
 protected:
  std::string firstline(const std::string& name) {
    openinput(seam(), 3, name);
    std::string line = readline(3);
    closefile(3);
    return line;
  }
  std::set<std::string> entries(const std::string& directory = "") {
    return testing::directorynames(directory.empty() ? temp.path() : host(directory));
  }
};

TEST_F(Resolve, ExactSpellingWinsOtherwiseFirstInByteOrder) {
  writefile(host("data.txt"), "lower\r\n");
  writefile(host("Data.TXT"), "mixed\r\n");
  writefile(host("DATA.txt"), "upper\r\n");
  EXPECT_EQ(firstline("data.txt"), "lower");
  EXPECT_EQ(firstline("Data.TXT"), "mixed");
  EXPECT_EQ(firstline("DATA.txt"), "upper");
  EXPECT_EQ(firstline("DATA.TXT"), "upper");  // "DATA.txt" < "Data.TXT" < "data.txt"
  EXPECT_EQ(firstline("dAtA.tXt"), "upper");
}

TEST_F(Resolve, DirectoriesResolveIgnoringCase) {
  makedirectory("Vbbs");
  makedirectory("Vbbs/Lists");
  writefile(host("Vbbs/Lists/Subs.Lst"), "subs\r\n");
  EXPECT_EQ(firstline("C:\\VBBS\\LISTS\\SUBS.LST"), "subs");
  EXPECT_EQ(firstline("vbbs/lists/subs.lst"), "subs");
}

// Every directory on the way takes the exact spelling first, whether all of
// them are spelt exactly or only some; an empty component is never a
// directory, though the host would read "a//b" as "a/b".
TEST_F(Resolve, EachDirectoryOnTheWayTakesTheExactSpellingFirst) {
  for (const char* directory : {"Vbbs", "VBBS", "Vbbs/Lists", "VBBS/Lists", "VBBS/LISTS"})
    makedirectory(directory);
  writefile(host("Vbbs/Lists/Subs.Lst"), "Vbbs/Lists\r\n");
  writefile(host("VBBS/Lists/Subs.Lst"), "VBBS/Lists\r\n");
  writefile(host("VBBS/LISTS/Subs.Lst"), "VBBS/LISTS\r\n");
  struct Case {
    const char* name;
    const char* found;
  } cases[] = {
      {"Vbbs\\Lists\\Subs.Lst", "Vbbs/Lists"},
      {"VBBS\\Lists\\Subs.Lst", "VBBS/Lists"},
      {"C:\\VBBS\\LISTS\\subs.lst", "VBBS/LISTS"},
      {"Vbbs\\LISTS\\Subs.Lst", "Vbbs/Lists"},  // exact, then the only match
      {"vbbs\\lists\\Subs.Lst", "VBBS/LISTS"},  // first in byte order at each step
  };
  for (const Case& c : cases) EXPECT_EQ(firstline(c.name), c.found) << c.name;
  EXPECT_EQ(testing::fatalnumber([this] { openinput(seam(), 3, "Vbbs\\\\Lists\\Subs.Lst"); }),
            kPathNotFound);
}

// A relative name starts in the working directory, and ".." leaves it: a
// file of the same name in the working directory must not stand in for the
// one the name reaches. Another drive's relative name starts at its root.
TEST_F(Resolve, RelativeNamesStartInTheWorkingDirectoryUntilDotDotLeavesIt) {
  for (const char* directory : {"sub", "sub/deep", "other"}) makedirectory(directory);
  writefile(host("x.txt"), "top\r\n");
  writefile(host("sub/x.txt"), "sub\r\n");
  writefile(host("sub/deep/x.txt"), "deep\r\n");
  writefile(host("other/x.txt"), "other\r\n");
  testing::ScopedVariable drive("CORVANE_DRIVE_D", host("sub/deep"));
  testing::ScopedDirectory inside(host("sub"));
  struct Case {
    const char* name;
    const char* found;
  } cases[] = {
      {"x.txt", "sub"},
      {"C:x.txt", "sub"},
      {"deep\\x.txt", "deep"},
      {"..\\x.txt", "top"},
      {"..\\other\\x.txt", "other"},
      {"C:..\\other\\x.txt", "other"},
      {"deep\\..\\..\\other\\x.txt", "other"},
      {"..\\sub\\x.txt", "sub"},
      {"\\x.txt", "top"},
      {"C:\\SUB\\X.TXT", "sub"},
      {"D:x.txt", "deep"},
  };
  for (const Case& c : cases) EXPECT_EQ(firstline(c.name), c.found) << c.name;
}

TEST_F(Resolve, CreatedFilesKeepTheCaseAsWritten) {
  makedirectory("Vbbs");
  openoutput(seam(), 2, "VBBS\\Bulletin.Txt");
  closefile(2);
  openoutput(seam(), 2, "LongFileName");  // after the 8.3 cut
  closefile(2);
  openoutput(seam(), 2, "plain.");  // an empty extension
  closefile(2);
  openrecordfile(seam(), 4, "BbsData.Tmp", 2);
  closefile(4);
  EXPECT_EQ(entries("Vbbs"), (std::set<std::string>{"Bulletin.Txt"}));
  EXPECT_EQ(entries(), (std::set<std::string>{"Vbbs", "LongFile.Nam", "plain", "BbsData.Tmp"}));
}

TEST_F(Resolve, ExistingFileIsReplacedUnderItsOwnName) {
  writefile(host("BULLETIN.TXT"), "old\r\n");
  openoutput(seam(), 2, "bulletin.txt");
  writeline(2, "new");
  closefile(2);
  EXPECT_EQ(entries(), (std::set<std::string>{"BULLETIN.TXT"}));
  EXPECT_EQ(readfile(host("BULLETIN.TXT")), "new\r\n");
}

TEST_F(Resolve, NameWithALoneDotFindsTheFileWithoutExtension) {
  writefile(host("readme"), "plain\r\n");
  EXPECT_EQ(firstline("README."), "plain");
}

TEST_F(Resolve, HostNamesLongerThanEightDotThreeAreOutOfReach) {
  writefile(host("longfilename"), "long\r\n");
  EXPECT_EQ(testing::fatalnumber([this] { openinput(seam(), 3, "longfilename"); }), kFileNotFound);
}

}  // namespace
}  // namespace corvane

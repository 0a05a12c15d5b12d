// The DOS file-name rules through a mapped drive: drive and current
// directory, "." and "..", the 8.3 cut, the characters a name may not hold,
// the 129-character limit, device names, and which drive is current.
#include <gtest/gtest.h>

#include <string>

#include "io/fatal.h"
#include "io/filename.h"
#include "support/fatalcheck.h"
#include "support/iotest.h"

namespace corvane {
namespace {

using testing::fatalnumber;

// Drive C: is the temporary directory; the board lives in C:\VBBS.
class FullPathTest : public testing::IoTest {
 protected:
  void SetUp() override {
    // The parent comes first, as DATA is made inside it. Both must exist before the working
    // directory can move there.
    makedirectory("VBBS");
    makedirectory("VBBS/DATA");
    cwd.change(host("VBBS"));
  }
  // temp belongs to the base class, so it is built before this initialiser reads it and is
  // destroyed after cwd.
  testing::ScopedDirectory cwd{temp.path()};
};

struct NameCase {
  const char* name;
  // A null path selects the other check: the call must then fail with the error given beside it,
  // which is otherwise unused.
  const char* path;  // the full path, or nullptr when the name is refused
  int error = 0;
};

void expectpaths(host::Host& host, const NameCase* begin, const NameCase* end) {
  for (const NameCase* c = begin; c != end; ++c) {
    if (c->path != nullptr) {
      std::string path;
      // If the call fails, path stays empty, so the comparison below fails as well and names the
      // same case.
      EXPECT_EQ(fatalnumber([&] { path = fullpathtext(host, c->name); }), 0) << c->name;
      EXPECT_EQ(path, c->path) << c->name;
    } else {
      EXPECT_EQ(fatalnumber([&] { fullpathtext(host, c->name); }), c->error) << c->name;
    }
  }
}

TEST_F(FullPathTest, FromTheBoardDirectory) {
  const NameCase cases[] = {
      {"bbsdata.tmp", "C:\\VBBS\\BBSDATA.TMP"},
      {"userfile.dat", "C:\\VBBS\\USERFILE.DAT"},
      {"C:\\VBBS\\userfile.dat", "C:\\VBBS\\USERFILE.DAT"},
      {"c:\\vbbs\\userfile.dat", "C:\\VBBS\\USERFILE.DAT"},
      {"c:userfile.dat", "C:\\VBBS\\USERFILE.DAT"},
      {"C:\\VBBS\\ userfile.dat", nullptr, kBadFileName},  // the blank makes a 9-character name
      {"mm1.1234", "C:\\VBBS\\MM1.123"},
      {"\\x", "C:\\X"},
      {"/x", "C:\\X"},
      {"data/list.txt", "C:\\VBBS\\DATA\\LIST.TXT"},
      {"data\\..\\list.txt", "C:\\VBBS\\LIST.TXT"},
      {".\\x", "C:\\VBBS\\X"},
      {"x\\.", "C:\\VBBS\\X"},
      {"x\\..", "C:\\VBBS"},
      {"..", "C:\\"},
      {"..\\..", nullptr, kBadFileName},
      {"\\..", nullptr, kBadFileName},
      {"a\\\\b", "C:\\VBBS\\A\\\\B"},  // an empty component is kept as typed
      {"a\\", "C:\\VBBS\\A\\"},
      {"C:", "C:\\VBBS\\"},
      {"C:\\", "C:\\"},
      {"*.tmp", "C:\\VBBS\\*.TMP"},
      {"a?c.d*", "C:\\VBBS\\A?C.D*"},
  };
  expectpaths(seam(), std::begin(cases), std::end(cases));
}

TEST_F(FullPathTest, FromADirectoryBelowTheBoard) {
  // Two levels down, the root is reached with two steps up, and the third is the one refused; the
  // limit follows the working directory's depth.
  cwd.change(host("VBBS/DATA"));
  const NameCase cases[] = {
      {"..\\x", "C:\\VBBS\\X"},
      {"..\\..\\x", "C:\\X"},
      {"..\\..\\..\\x", nullptr, kBadFileName},
      {"x", "C:\\VBBS\\DATA\\X"},
  };
  expectpaths(seam(), std::begin(cases), std::end(cases));
}

TEST_F(FullPathTest, EightDotThreeCut) {
  // After eight characters without a dot, the next ones become the extension: abcdefghijklm gives
  // ABCDEFGH and IJK, and lm is dropped. A dot typed after that is a second one, so abcdefghi.txt
  // is refused, while abcdefgh.txt would fit. Directory components are cut by the same rule, as
  // the last row shows.
  const NameCase cases[] = {
      {"abcdefgh", "C:\\VBBS\\ABCDEFGH"},
      {"abcdefghi", "C:\\VBBS\\ABCDEFGH.I"},        // the ninth begins the extension
      {"abcdefghijklm", "C:\\VBBS\\ABCDEFGH.IJK"},  // the rest is dropped
      {"abcdefghi.txt", nullptr, kBadFileName},     // its dot is then the second
      {"longfilename.txt", nullptr, kBadFileName},
      {"name.text", "C:\\VBBS\\NAME.TEX"},
      {"name.", "C:\\VBBS\\NAME"},
      {"name..", nullptr, kBadFileName},
      {"a.b.c", nullptr, kBadFileName},
      {".x", nullptr, kBadFileName},
      {"..x", nullptr, kBadFileName},
      {"...", nullptr, kBadFileName},
      {"directoryname\\file", "C:\\VBBS\\DIRECTOR.YNA\\FILE"},
  };
  expectpaths(seam(), std::begin(cases), std::end(cases));
}

TEST_F(FullPathTest, RefusedCharactersAndKeptBytes) {
  for (char refused : std::string("\"+,:;<=>[]|\x01\x1f\t")) {
    std::string name = std::string("ab") + refused + "c";
    // The character is printed as a number because several of them are control bytes that would
    // not show in a message.
    EXPECT_EQ(fatalnumber([&] { fullpathtext(seam(), name); }), kBadFileName) << int(refused);
  }
  // Raising stops at a to z: byte 82 hex keeps its value while the letters around it change.
  // Blanks inside a name are kept too.
  const NameCase cases[] = {
      {"caf\x82.txt", "C:\\VBBS\\CAF\x82.TXT"},
      {"a b", "C:\\VBBS\\A B"},
      {"a-b_c!.$~", "C:\\VBBS\\A-B_C!.$~"},
  };
  expectpaths(seam(), std::begin(cases), std::end(cases));
}

TEST_F(FullPathTest, LimitOf129CharactersAppliesToTheFinishedPath) {
  std::string directories;
  // Each component adds nine characters, so the path grows to 2 + 13 * 9 = 119; the ten of
  // \ABCDEFG.I then make 129 and the eleven of \ABCDEFGH.I make 130.
  for (int i = 0; i < 13; ++i) directories += "\\AAAAAAAA";  // C: and these make 119
  std::string longest = directories + "\\ABCDEFG.I";         // 129
  std::string tooLong = directories + "\\ABCDEFGH.I";        // 130
  EXPECT_EQ(fullpathtext(seam(), longest), "C:" + longest);
  EXPECT_EQ(fatalnumber([&] { fullpathtext(seam(), tooLong); }), kBadFileName);
  // The typed name has 131 characters, yet it passes: the ".." takes the last component away again
  // and leaves 119. Measuring the input, or the path before ".." is applied, would refuse it.
  EXPECT_EQ(fullpathtext(seam(), tooLong + "\\.."), "C:" + directories);
  EXPECT_EQ(fullpathtext(seam(), tooLong + "\\..\\ABCDEFG.I"), "C:" + longest);
}

TEST_F(FullPathTest, DeviceNamesStayAsGiven) {
  // The colon makes the device: SCRN without it is an ordinary file name. Case and anything after
  // the colon stay as typed. LPT4: is not in the list, and a drive has one letter, so it is
  // refused as a name.
  const NameCase cases[] = {
      {"scrn:", "scrn:"},
      {"KYBD:", "KYBD:"},
      {"Cons:", "Cons:"},
      {"COM1:", "COM1:"},
      {"com2:x", "com2:x"},
      {"LPT1:", "LPT1:"},
      {"lpt2:", "lpt2:"},
      {"LPT3:", "LPT3:"},
      {"PIPE:", "PIPE:"},
      {"SCRN", "C:\\VBBS\\SCRN"},
      {"LPT4:", nullptr, kBadFileName},
  };
  expectpaths(seam(), std::begin(cases), std::end(cases));
  EXPECT_TRUE(fullpath(seam(), "scrn:").device == "scrn:");
}

TEST_F(FullPathTest, DriveThatDoesNotExist) {
  // A name relative to a drive needs that drive's current directory, so a missing drive fails here
  // already; the digit in 1:x is treated the same way.
  EXPECT_EQ(fatalnumber([this] { fullpathtext(seam(), "D:x"); }), kDeviceUnavailable);
  EXPECT_EQ(fatalnumber([this] { fullpathtext(seam(), "d:"); }), kDeviceUnavailable);
  EXPECT_EQ(fatalnumber([this] { fullpathtext(seam(), "1:x"); }), kDeviceUnavailable);
  EXPECT_EQ(fullpathtext(seam(), "D:\\x"),
            "D:\\X");  // an absolute name is a path; opening it fails
}

TEST_F(FullPathTest, LongestDriveRootHoldingTheWorkingDirectoryIsCurrent) {
  // Both roots now contain the working directory: C: is the temporary directory and D: is VBBS
  // inside it. The longer root wins, so VBBS/DATA is seen as D:\DATA.
  testing::ScopedVariable drived("CORVANE_DRIVE_D", temp.file("VBBS"));
  cwd.change(host("VBBS/DATA"));
  EXPECT_EQ(fullpathtext(seam(), "x"), "D:\\DATA\\X");
  EXPECT_EQ(fullpathtext(seam(), "\\x"), "D:\\X");
  // C: also contains the working directory, but it is not the current drive, so the name starts at
  // its root and not in C:\VBBS\DATA.
  EXPECT_EQ(fullpathtext(seam(), "C:x"), "C:\\X");  // another drive: its root
  EXPECT_EQ(fullpathtext(seam(), "C:\\VBBS\\x"), "C:\\VBBS\\X");
}

TEST_F(FullPathTest, WithoutSettingsDriveCIsTheRootDirectory) {
  // Removes the mapping that the other tests work with; C: then stands for the host's root, and
  // the path shows every directory above the temporary one.
  testing::ScopedVariable drivec("CORVANE_DRIVE_C", std::nullopt);
  // The expected text is built from the host path itself: slashes turned to backslashes, letters
  // raised, nothing cut.
  std::string expected = "C:";
  for (char c : temp.path() + "/VBBS/X")
    expected += c == '/' ? '\\' : static_cast<char>(std::toupper(c));
  EXPECT_EQ(fullpathtext(seam(), "x"), expected);
  // An absolute name does not depend on the working directory, so its text is the same as under
  // the mapped drive.
  EXPECT_EQ(fullpathtext(seam(), "C:\\VBBS\\x"), "C:\\VBBS\\X");
}

}  // namespace
}  // namespace corvane

// What a name means on the host, as the operator is told: the DOS path, the
// drive mapping, the host path or the first missing component. Asking
// creates nothing.
#include "run/nameexplain.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/environment.h"
#include "support/iotest.h"

namespace corvane {
namespace {

using testing::fileexists;
using testing::ScopedVariable;
using testing::writefile;

// Builds a small board tree in a temporary directory, asks explainname about names in it, and
// checks the explanation's fields and the sentence describename makes of them. Expected texts
// carry {T} where the temporary path goes, since that path is known only at run time. Drive
// mappings are environment variables, changed through scoped objects so that a setting ends with
// its row or test.
class NameExplain : public testing::IoTest {
 protected:
  // The names are in mixed case so that upper and lower case requests match only when case is
  // ignored, and the answer must show the host's own spelling. The user file is empty because only
  // its existence counts.
  NameExplain() {
    makedirectory("Vbbs");
    makedirectory("Vbbs/Data");
    writefile(host("Vbbs/Data/UserFile.dat"), "");
    // A sibling of Vbbs, so that a test can map C: to Vbbs and still work from a directory outside
    // it.
    makedirectory("other");
  }
  // The text with every {T} replaced by the board's host directory.
  std::string board(std::string text) const {
    // Each pass replaces the first {T} and searches again from the start, so a text with two of
    // them takes two passes. The loop ends only because the path put in does not itself contain
    // {T}.
    for (size_t at; (at = text.find("{T}")) != std::string::npos;) text.replace(at, 3, temp.path());
    return text;
  }
};

struct NameCase {
  const char* name;
  // An empty value leaves the variable alone, so the rows expecting "not mapped" count on D:
  // having no setting outside the row.
  std::optional<const char*> drived;  // CORVANE_DRIVE_D, {T} for the board
  const char* described;
  bool exists;
  // The component as the caller typed it, such as News.txt where the DOS path shows NEWS.TXT. It
  // is empty when something else failed, for instance an unmapped drive, even though exists is
  // false.
  const char* missing;
};

TEST_F(NameExplain, DescribesWhereEachNameLeads) {
  const NameCase cases[] = {
      // exact and case-insensitive matches, relative and absolute
      {"C:\\VBBS\\DATA\\USERFILE.DAT",
       {},
       "DOS path C:\\VBBS\\DATA\\USERFILE.DAT -> {T}/Vbbs/Data/UserFile.dat (C: is "
       "CORVANE_DRIVE_C={T})",
       true,
       ""},
      {"vbbs/data/userfile.dat",
       {},
       "DOS path C:\\VBBS\\DATA\\USERFILE.DAT -> {T}/Vbbs/Data/UserFile.dat (C: is "
       "CORVANE_DRIVE_C={T})",
       true,
       ""},
      {"\\vbbs\\data",
       {},
       "DOS path C:\\VBBS\\DATA -> {T}/Vbbs/Data (a directory) (C: is CORVANE_DRIVE_C={T})",
       true,
       ""},
      // a missing directory component, a missing last component
      {"C:\\VBBS\\DATA\\LISTS\\SUBS.LST",
       {},
       "DOS path C:\\VBBS\\DATA\\LISTS\\SUBS.LST -> no entry 'LISTS' in {T}/Vbbs/Data (C: is "
       "CORVANE_DRIVE_C={T})",
       false,
       "LISTS"},
      {"C:\\Vbbs\\News.txt",
       {},
       "DOS path C:\\VBBS\\NEWS.TXT -> no entry 'News.txt' in {T}/Vbbs (C: is CORVANE_DRIVE_C={T})",
       false,
       "News.txt"},
      // a file where a directory is named
      {"C:\\VBBS\\DATA\\USERFILE.DAT\\X",
       {},
       "DOS path C:\\VBBS\\DATA\\USERFILE.DAT\\X -> {T}/Vbbs/Data/UserFile.dat: Not a directory "
       "(C: is CORVANE_DRIVE_C={T})",
       false,
       ""},
      // drives without a mapping, relative and absolute, and a mapped one
      {"D:NEWS.TXT", {}, "'D:NEWS.TXT': drive D: is not mapped (set CORVANE_DRIVE_D)", false, ""},
      {"D:\\NEWS.TXT",
       {},
       "DOS path D:\\NEWS.TXT -> drive D: is not mapped (set CORVANE_DRIVE_D)",
       false,
       ""},
      {"D:\\data\\userfile.dat", "{T}/Vbbs",
       "DOS path D:\\DATA\\USERFILE.DAT -> {T}/Vbbs/Data/UserFile.dat (D: is "
       "CORVANE_DRIVE_D={T}/Vbbs)",
       true, ""},
      {"D:\\NEWS.TXT", "{T}/gone",
       "DOS path D:\\NEWS.TXT -> {T}/gone: No such file or directory (D: is "
       "CORVANE_DRIVE_D={T}/gone)",
       false, ""},
      // names the DOS rules refuse
      {"C:\\VBBSuserfile.dat",
       {},
       "'C:\\VBBSuserfile.dat': not a valid DOS name (Bad file name)",
       false,
       ""},
      {"C:\\VBBS\\A+B.TXT",
       {},
       "'C:\\VBBS\\A+B.TXT': not a valid DOS name (Bad file name)",
       false,
       ""},
      {"..\\..\\..\\x", {}, "'..\\..\\..\\x': not a valid DOS name (Bad file name)", false, ""},
      {"SCRN:", {}, "'SCRN:' is a DOS device name", false, ""},
  };
  for (const NameCase& row : cases) {
    // Declared inside the loop so that the mapping is dropped before the next row, yet still holds
    // while both explainname and describename run.
    std::optional<ScopedVariable> drived;
    if (row.drived) drived.emplace("CORVANE_DRIVE_D", board(*row.drived));
    NameExplanation explanation = explainname(seam(), row.name);
    EXPECT_EQ(describename(seam(), explanation), board(row.described)) << row.name;
    EXPECT_EQ(explanation.exists, row.exists) << row.name;
    EXPECT_EQ(explanation.missing, row.missing) << row.name;
  }
  EXPECT_FALSE(fileexists(host("Vbbs/News.txt")));
  EXPECT_FALSE(fileexists(host("Vbbs/Data/LISTS")));
}

TEST_F(NameExplain, DriveCWithoutSettingIsTheRoot) {
  // With no value the variable is removed for this test. The expected sentence reports no missing
  // entry, so the host must have /etc/passwd.
  ScopedVariable unset("CORVANE_DRIVE_C", std::nullopt);
  NameExplanation explanation = explainname(seam(), "C:\\ETC\\PASSWD");
  EXPECT_TRUE(explanation.drivedefault);
  EXPECT_EQ(explanation.hostpath, "/etc/passwd");
  EXPECT_EQ(describename(seam(), explanation),
            "DOS path C:\\ETC\\PASSWD -> /etc/passwd (C: is /, CORVANE_DRIVE_C unset)");
}

TEST_F(NameExplain, WorkingDirectoryOnNoDrive) {
  // C: covers only Vbbs while the process works in its sibling, so a relative name has no drive to
  // start from. No DOS path can be formed: drive stays 0 and the sentence quotes the name as
  // typed.
  ScopedVariable elsewhere("CORVANE_DRIVE_C", temp.path() + "/Vbbs");
  testing::ScopedDirectory cwd(temp.path() + "/other");
  NameExplanation explanation = explainname(seam(), "bbsdata.tmp");
  EXPECT_EQ(explanation.fullpatherror, 68);
  EXPECT_EQ(explanation.drive, 0);
  EXPECT_EQ(describename(seam(), explanation),
            board("'bbsdata.tmp': the working directory {T}/other is on no "
                  "drive (no CORVANE_DRIVE_X holds it)"));
}

}  // namespace
}  // namespace corvane

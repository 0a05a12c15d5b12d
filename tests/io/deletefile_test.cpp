// Deleting files: one name or a pattern matched as DOS matches 8.3 names,
// never a file that a channel holds (under any of its names), never a
// read-only file, and what a failure leaves.
#include "io/deletefile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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

using testing::fatalnumber;
using testing::writefile;

class DeleteFile : public testing::IoTest {
 protected:
  // Each file holds its own name as content. A file that an earlier step deleted is simply made
  // again, which the table and the two-part tests rely on.
  void make(std::initializer_list<const char*> names) {
    for (const char* name : names) writefile(host(name), name);
  }
  // Directories are listed along with files, and names keep the case they have on the host.
  std::set<std::string> entries() { return testing::directorynames(temp.path()); }
};

TEST_F(DeleteFile, OneNameIgnoringCase) {
  make({"bbsdata.tmp", "keep.tmp"});
  deletefile(seam(), "BBSDATA.TMP");
  EXPECT_EQ(entries(), (std::set<std::string>{"keep.tmp"}));
  // The second deletion shows that the file is really gone, and that a single missing name is an
  // error, not a silent success.
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "bbsdata.tmp"); }), kFileNotFound);
}

struct PatternCase {
  const char* pattern;
  // The names that must survive, not those deleted.
  std::set<std::string> left;
};

TEST_F(DeleteFile, PatternsMatchTheEightDotThreePlaces) {
  // The full set is the nine files made below and the directory d.tmp. A ? also matches an empty
  // place, so "a?.txt" takes a.txt and a1.txt but not ab1.txt. Whatever follows * in the same part
  // is ignored, so "A*X.TXT" takes all three .txt names beginning with a. "*" takes readme alone,
  // as the others have an extension. toolongname.tmp and x.tmp.bak do not fit 8.3 and match no
  // pattern, not even "*.*".
  const PatternCase cases[] = {
      {"*.tmp",
       {"c.txt", "d.tmp", "toolongname.tmp", "x.tmp.bak", "readme", "a1.txt", "ab1.txt", "a.txt"}},
      {"a?.txt",
       {"a.tmp", "B.TMP", "c.txt", "d.tmp", "toolongname.tmp", "x.tmp.bak", "readme", "ab1.txt"}},
      {"*",
       {"a.tmp", "B.TMP", "c.txt", "d.tmp", "toolongname.tmp", "x.tmp.bak", "a1.txt", "ab1.txt",
        "a.txt"}},
      {"*.*", {"d.tmp", "toolongname.tmp", "x.tmp.bak"}},
      {"A*X.TXT", {"a.tmp", "B.TMP", "c.txt", "d.tmp", "toolongname.tmp", "x.tmp.bak", "readme"}},
  };
  for (const PatternCase& c : cases) {
    make({"a.tmp", "B.TMP", "c.txt", "toolongname.tmp", "x.tmp.bak", "readme", "a1.txt", "ab1.txt",
          "a.txt"});
    ::mkdir(host("d.tmp").c_str(), 0755);  // directories are never matched
    deletefile(seam(), c.pattern);
    EXPECT_EQ(entries(), c.left) << c.pattern;
    // entries() returns a set of its own, so unlinking does not disturb the loop. unlink fails on
    // d.tmp, which stays for the next row; the repeated mkdir then fails harmlessly.
    for (const std::string& name : entries()) ::unlink(host(name).c_str());
  }
}

TEST_F(DeleteFile, NothingMatching) {
  make({"a.txt"});
  makedirectory("dir");
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "*.tmp"); }), kFileNotFound);
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "missing.tmp"); }), kFileNotFound);
  // A missing directory is reported as a missing file, for a plain name and for a pattern alike,
  // and not as a missing path.
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "nodir\\a.txt"); }), kFileNotFound);
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "nodir\\*.*"); }), kFileNotFound);
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "a.txt\\x"); }), kFileNotFound);
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "dir"); }), kFileNotFound);
  // With a backslash the name is a complete path where no file is found; without one, the next
  // case needs the drive's current directory, and a drive that does not exist has none to give.
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "D:\\a.txt"); }), kFileNotFound);
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "D:a.txt"); }), kDeviceUnavailable);
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "a,b"); }), kBadFileName);
  // None of the refused calls above may have touched the file or the directory.
  EXPECT_EQ(entries(), (std::set<std::string>{"a.txt", "dir"}));
}

TEST_F(DeleteFile, DeviceNameIsNoFileToDelete) {
  for (const char* name : {"SCRN:", "kybd:", "LPT1:", "PIPE:"})
    EXPECT_EQ(fatalnumber([&] { deletefile(seam(), name); }), kDeviceUnavailable) << name;
}

TEST_F(DeleteFile, FileHeldByAChannelUnderAnyNameThenAfterItsClose) {
  make({"bbsdata.tmp"});
  // A hard link: two directory entries for one host file, so comparing path texts could not tell
  // that other.tmp is held.
  ASSERT_EQ(::link(host("bbsdata.tmp").c_str(), host("other.tmp").c_str()), 0);
  openrecordfile(seam(), 4, "bbsdata.tmp", 2);
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "bbsdata.tmp"); }), kFileAlreadyOpen);
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "C:\\BbsData.Tmp"); }), kFileAlreadyOpen);
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "other.tmp"); }),
            kFileAlreadyOpen);  // same host file
  EXPECT_EQ(entries(), (std::set<std::string>{"bbsdata.tmp", "other.tmp"}));
  closefile(4);
  deletefile(seam(), "bbsdata.tmp");
  deletefile(seam(), "other.tmp");
  EXPECT_TRUE(entries().empty());
}

TEST_F(DeleteFile, TextFileOpenForReadingOrWriting) {
  make({"list.txt"});
  openinput(seam(), 3, "list.txt");
  // mm1.5 was not made beforehand: opening it for output creates it, and it counts as held from
  // then on.
  openoutput(seam(), 11, "mm1.5");
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "list.txt"); }), kFileAlreadyOpen);
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "MM1.5"); }), kFileAlreadyOpen);
}

TEST_F(DeleteFile, PatternStopsAtTheFirstRefusedFileKeepingEarlierDeletions) {
  make({"a.tmp", "b.tmp", "c.tmp"});
  openinput(seam(), 3, "b.tmp");
  // The matches are taken in name order: a.tmp goes, b.tmp is refused because channel 3 holds it,
  // and c.tmp is not reached.
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "*.tmp"); }), kFileAlreadyOpen);
  EXPECT_EQ(entries(), (std::set<std::string>{"b.tmp", "c.tmp"}));
  closefile(3);

  // a.tmp is put back so that the second pass again has something to delete before it meets b.tmp,
  // now closed but read-only.
  make({"a.tmp"});
  ::chmod(host("b.tmp").c_str(), 0444);
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "*.TMP"); }), kPathFileAccessError);
  EXPECT_EQ(entries(), (std::set<std::string>{"b.tmp", "c.tmp"}));
}

TEST_F(DeleteFile, ReadOnlyFileStaysEvenForRoot) {
  make({"locked.dat"});
  ::chmod(host("locked.dat").c_str(), 0444);
  // On the host, unlink asks for write permission on the directory, not on the file, and root
  // passes even that. The refusal therefore has to come from deletefile's own look at the file's
  // mode.
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "locked.dat"); }), kPathFileAccessError);
  EXPECT_EQ(entries(), (std::set<std::string>{"locked.dat"}));
}

}  // namespace
}  // namespace corvane

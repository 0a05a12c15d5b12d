// System errors that need a child process to provoke: a full file system and
// one without inodes left (a small tmpfs of its own), a read-only mount,
// another user's files, a lowered descriptor limit and file-size limit. Each
// runs the io probe and reads its report and exit status; where this machine
// refuses a mechanism, the test says so and skips.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "io/fatal.h"
#include "support/files.h"
#include "support/iotest.h"
#include "support/namespaces.h"
#include "support/probe.h"

namespace corvane {
namespace {

using testing::reports;
using testing::RunOptions;
using testing::RunResult;
using Texts = std::vector<std::string>;

class HostLimits : public testing::IoTest {
 protected:
  // The working directory is set here for every caller, whatever the options held before, so the
  // operations can name files relative to the test's own directory.
  RunResult probe(const std::vector<std::string>& operations, RunOptions options = {}) {
    options.cwd = temp.path();
    return testing::runprobe(operations, options);
  }
  // In a private namespace with a tmpfs of the given settings at disk/.
  RunResult ontmpfs(const std::string& settings, bool full,
                    const std::vector<std::string>& operations) {
    // The mount comes first and the filling follows after &&, so a refused mount can never lead to
    // filling the directory underneath it on the real disk.
    std::string commands = testing::mounttmpfs(host("disk"), settings);
    if (full) commands += " && " + testing::fillup(host("disk"));
    return probe(operations, testing::inprivatemounts(commands));
  }
  // The mount point has to exist before a child process mounts anything on it.
  void SetUp() override { makedirectory("disk"); }
  // Gives -1 when the file is missing, which matches none of the sizes the tests expect.
  static long sizeof_(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
  }
};

// A macro and not a function because GTEST_SKIP returns from the function it stands in: inside a
// helper it would leave only the helper, and the test would go on. It goes before any mount is
// tried.
#define REQUIRE_PRIVATE_MOUNTS()                                                   \
  if (!testing::privatemountsavailable())                                          \
  GTEST_SKIP() << "unshare -rm with a tmpfs mount is refused on this machine, so " \
                  "no file system of the test's own can be filled"

TEST_F(HostLimits, FullDiskGivesUpTheTextFileAtItsFirstBlock) {
  REQUIRE_PRIVATE_MOUNTS();
  // With CR LF each line takes 24 bytes, so 40 lines make 960 bytes. That is more than one block
  // of 512, so a write to the full disk fails while lines are still being added and not only at
  // the close.
  RunResult run = ontmpfs(
      "size=64k", true,
      {"openoutput", "2", "disk\\bulletin.txt", "writelines", "2", "40", "a line of the bulletin"});
  // Asserted before the rest, so that a child with status 99 ends the test with its error output
  // instead of having its report compared.
  ASSERT_NE(run.status, 99) << run.err;
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(reports(run.out), Texts{"Disk full"});  // given up: no second report at the close
}

TEST_F(HostLimits, ShortRecordWriteGivesUpTheRecordFile) {
  REQUIRE_PRIVATE_MOUNTS();
  // Two pages: record 8 (bytes 7336 to 8383) gets only 856 of its bytes.
  std::vector<std::string> operations = {"openrecord", "9", "disk\\userfile.dat", "1048"};
  std::string lengths;
  for (int n = 1; n <= 8; ++n) {
    // The probe reads 55 as a hexadecimal byte and fills the record with it. Asking for the length
    // after each write shows how far the file grew: [1048], [2096] and so on up to [7336]. The
    // failing eighth write ends the run before its length is asked, so none is expected for it.
    operations.insert(operations.end(),
                      {"writerecord", "9", std::to_string(n), "55", "filelength", "9"});
    if (n < 8) lengths += "[" + std::to_string(n * 1048) + "]\r\n";
  }
  RunResult run = ontmpfs("size=8k", false, operations);
  ASSERT_NE(run.status, 99) << run.err;
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out.substr(0, lengths.size()), lengths);  // seven whole records
  EXPECT_EQ(reports(run.out), Texts{"Disk full"});
}

TEST_F(HostLimits, NoInodeLeftIsTooManyFiles) {
  REQUIRE_PRIVATE_MOUNTS();
  for (const char* kind : {"openoutput", "openrecord"}) {
    // This file takes the last inode and stays open, so creating two.txt is what fails.
    std::vector<std::string> operations = {"openoutput", "2", "disk\\one.txt"};
    operations.insert(operations.end(), {kind, "3", "disk\\two.txt"});
    // Only openrecord takes a record length. After openoutput the probe would read the extra word
    // as the name of its next operation.
    if (std::string(kind) == "openrecord") operations.push_back("2");
    RunResult run = ontmpfs("nr_inodes=2", false, operations);  // the root and one file
    ASSERT_NE(run.status, 99) << run.err;
    EXPECT_EQ(run.status, 1) << kind;
    EXPECT_EQ(reports(run.out), Texts{"Too many files"}) << kind;
  }
}

TEST_F(HostLimits, ReadOnlyMountIsPermissionDenied) {
  REQUIRE_PRIVATE_MOUNTS();
  makedirectory("ro");
  testing::writefile(host("disk/old.txt"), "old\r\n");
  // An empty list of reports stands for success and makes the loop expect status 0, otherwise 1.
  // Names that exist and names that do not are both tried, since opening for writing must be
  // refused in either case; reading still works.
  struct Case {
    std::vector<std::string> operations;
    Texts reported;
  } cases[] = {
      {{"openoutput", "2", "ro\\old.txt"}, {"Permission denied"}},
      {{"openoutput", "2", "ro\\new.txt"}, {"Permission denied"}},
      {{"openrecord", "9", "ro\\old.txt", "4"}, {"Permission denied"}},
      {{"openrecord", "9", "ro\\new.dat", "4"}, {"Permission denied"}},
      {{"deletefile", "ro\\old.txt"}, {"Permission denied"}},
      {{"openinput", "1", "ro\\old.txt", "readall", "1"}, {}},
  };
  for (const Case& c : cases) {
    RunResult run = probe(
        c.operations, testing::inprivatemounts(testing::mountreadonly(host("disk"), host("ro"))));
    ASSERT_NE(run.status, 99) << run.err;
    EXPECT_EQ(reports(run.out), c.reported) << c.operations[0] << " " << c.operations[2];
    EXPECT_EQ(run.status, c.reported.empty() ? 0 : 1);
  }
  // Read back through the writable side: neither the refused opens nor the refused delete changed
  // the contents.
  EXPECT_EQ(testing::readfile(host("disk/old.txt")), "old\r\n");
}

TEST_F(HostLimits, AnotherUsersFilesArePathFileAccessErrors) {
  // Only root can start a child under another user's id.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the probe as another user";
  ::chmod(temp.path().c_str(), 0755);
  // A copy of the probe that the user nobody can reach, wherever the build is.
  std::string copy = host("probe");
  std::filesystem::copy_file(testing::probepath(), copy);
  ::chmod(copy.c_str(), 0755);
  // The same options stand again as separate words in asnobody.wrapper, so a change has to be made
  // in both places. The blank at the end separates them from the path that is appended.
  const std::string setpriv = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  // Run without operations the probe only starts up and finishes, which shows that the other user
  // can reach and execute the copy.
  if (!testing::commandworks(setpriv + testing::quoted(copy)))
    GTEST_SKIP() << "setpriv cannot run the probe as the user nobody here";
  testing::writefile(host("secret.txt"), "secret\r\n");
  ::chmod(host("secret.txt").c_str(), 0600);
  testing::writefile(host("public.txt"), "public\r\n");
  makedirectory("closed");
  ::chmod(host("closed").c_str(), 0700);
  makedirectory("unlisted");  // names can be looked up in it, not listed
  testing::writefile(host("unlisted/data.txt"), "data\r\n");
  ::chmod(host("unlisted").c_str(), 0311);
  RunOptions asnobody;
  asnobody.wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  // Mode 0311 leaves other users the right to look up a name but not to list the directory.
  // data.txt is therefore found as spelt, while DATA.TXT and *.txt, which need a search through
  // the names, are refused.
  struct Case {
    std::vector<std::string> operations;
    Texts reported;
  } cases[] = {
      {{"openinput", "1", "secret.txt"}, {"Path/File access error"}},
      {{"openoutput", "2", "public.txt"}, {"Path/File access error"}},
      {{"openoutput", "2", "new.txt"}, {"Path/File access error"}},  // creating refused
      {{"openrecord", "9", "public.txt", "4"}, {"Path/File access error"}},
      {{"openrecord", "9", "new.dat", "4"}, {"Path/File access error"}},
      {{"deletefile", "public.txt"}, {"Path/File access error"}},
      {{"openinput", "1", "closed\\x.txt"}, {"Path/File access error"}},
      {{"openinput", "1", "public.txt", "readall", "1"}, {}},
      {{"openinput", "1", "unlisted\\data.txt", "readall", "1"}, {}},  // spelt exactly
      {{"openinput", "1", "unlisted\\DATA.TXT"}, {"Path/File access error"}},
      {{"deletefile", "unlisted\\*.txt"}, {"Path/File access error"}},
  };
  for (const Case& c : cases) {
    // This test runs its copy through runprogram and not through probe(), so it has to set the
    // working directory itself.
    asnobody.cwd = temp.path();
    RunResult run = testing::runprogram(copy, c.operations, asnobody);
    EXPECT_EQ(reports(run.out), c.reported) << c.operations[0] << " " << c.operations[2];
    EXPECT_EQ(run.status, c.reported.empty() ? 0 : 1) << run.err;
  }
  // The refused operations must also have left no trace: public.txt was not deleted and new.txt
  // was not created.
  EXPECT_TRUE(testing::fileexists(host("public.txt")));
  EXPECT_FALSE(testing::fileexists(host("new.txt")));
  ::chmod(host("unlisted").c_str(), 0755);
}

TEST_F(HostLimits, NoHandleFree) {
  // Valgrind raises the descriptor limit again for the program it runs.
  if (std::getenv("CORVANE_UNDER_VALGRIND") != nullptr)
    GTEST_SKIP() << "memcheck runs the probe with its own descriptor limit";
  // All twenty files exist, so the "File not found" expected for input can come only from the lack
  // of descriptors.
  for (int i = 0; i < 20; ++i) testing::writefile(host("f" + std::to_string(i)), "x\r\n");
  RunOptions limited;
  // Status 99 tells a refused ulimit apart from the probe's own endings, and the loop asserts
  // against it first.
  limited.shellprefix = "ulimit -S -n 10 || exit 99;";  // the soft limit, in the child only
  // One cause, three reports: which one appears depends on the kind of open that runs out of
  // descriptors.
  struct Case {
    const char* kind;
    const char* reported;
  } cases[] = {
      {"input", "File not found"},
      {"output", "Too many files"},
      {"record", "Path/File access error"},
  };
  for (const Case& c : cases) {
    // Opens f0 to f19 on channels 1 to 20. Descriptors 0 to 9 are allowed and three are normally
    // taken by the standard streams, so the run fails well before the twentieth file.
    RunResult run = probe({"openmany", c.kind, "1", "20", "f"}, limited);
    ASSERT_NE(run.status, 99) << run.err;
    EXPECT_EQ(run.status, 1) << c.kind;
    EXPECT_EQ(reports(run.out), Texts{c.reported}) << c.kind;
  }
}

TEST_F(HostLimits, FileSizeLimitIsDiskFull) {
  RunOptions limited;
  limited.shellprefix = "ulimit -f 1 || exit 99;";  // 512 bytes in sh, 1024 in bash
  RunResult text =
      probe({"openoutput", "2", "big.txt", "writelines", "2", "100", "twenty-eight bytes of text"},
            limited);
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(reports(text.out), Texts{"Disk full"});  // EFBIG, with SIGXFSZ ignored
  // The text would come to 2800 bytes. Both possible limits are whole multiples of the 512-byte
  // block, so the blocks before the limit are written complete and the next one gets nothing.
  long size = sizeof_(host("big.txt"));
  EXPECT_TRUE(size == 512 || size == 1024) << size;

  // One record of 1048 bytes is larger than either limit, so its write is cut short whichever
  // shell runs the command.
  RunResult record =
      probe({"openrecord", "9", "big.dat", "1048", "writerecord", "9", "1", "41"}, limited);
  EXPECT_EQ(record.status, 1);
  EXPECT_EQ(reports(record.out), Texts{"Disk full"});  // a short write
}

TEST_F(HostLimits, ShortTextBlockWriteIsDiskFull) {
  if (!testing::commandworks("prlimit --fsize=700 true"))
    GTEST_SKIP() << "prlimit cannot set a file-size limit in bytes here";
  RunOptions limited;
  // The limit is given in bytes because it must fall inside a block: 700 is no multiple of 512, so
  // the second write is partly done instead of being refused outright.
  limited.wrapper = {"prlimit", "--fsize=700"};
  RunResult run =
      probe({"openoutput", "2", "big.txt", "writelines", "2", "100", "twenty-eight bytes of text"},
            limited);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(reports(run.out), Texts{"Disk full"});
  EXPECT_EQ(sizeof_(host("big.txt")), 700);  // the second block got 188 of its bytes
}

TEST_F(HostLimits, FailingCharacterDeviceIsDeviceIOError) {
  RunOptions rootdrive;
  // Without the variable the name C:\dev\full leads to the host's /dev/full, which answers every
  // write with ENOSPC. On a device that is reported as a device error and not as a full disk.
  rootdrive.unsetenv = {"CORVANE_DRIVE_C"};
  RunResult run = probe({"openoutput", "2", "C:\\dev\\full", "writeline", "2", "x"}, rootdrive);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(reports(run.out), Texts{"Device I/O error"});
}

}  // namespace
}  // namespace corvane

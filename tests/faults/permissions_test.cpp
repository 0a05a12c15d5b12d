// The fault matrix, refused access: a read-only mount (EROFS, "Permission
// denied"), the read-only attribute (the owner-write bit clear, refused to
// root too), another user's files for an unprivileged run (EACCES), and an
// immutable file (EPERM); the last three are "Path/File access error".
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "faults/faultboard.h"
#include "support/namespaces.h"

namespace corvane::testing {
namespace {

// Where a failing run leaves the bulletin, bulletin.txt.
enum class Left { oldbulletin, titleonly, linebefore };

// Turns a table's Left value into the exact bytes expected, so the check compares the whole file.
// With linebefore, a run that fails at its second command must still leave the title and the line
// of its first.
std::string bulletinleft(Left left) {
  switch (left) {
    case Left::oldbulletin: return kOldBulletin;
    case Left::titleonly: return pagestart(0);
    case Left::linebefore: return pagestart(1);
  }
  // Reached by no named value, since each one returns inside the switch.
  return "";
}

// The old bulletin is in place before a test starts, so a run refused before it opens the bulletin
// can be told from one that had begun to write.
class Permissions : public FaultBoard {
 protected:
  void SetUp() override { write("bulletin.txt", kOldBulletin); }
};

TEST_F(Permissions, ReadOnlyMountIsPermissionDenied) {
  REQUIRE_PRIVATE_MOUNTS();
  makedirectory("disk");
  makedirectory("ro");
  struct Case {
    const char* label;
    std::string bulletin, bbspath;
    std::vector<std::string> commands;
    std::string from;  // the working directory
    Left left;
  } cases[] = {
      {"an old bulletin", "ro\\old.txt", "", {"blank"}, "", Left::oldbulletin},
      {"a new bulletin", "ro\\new.txt", "", {"blank"}, "", Left::oldbulletin},
      {"the user file", "bulletin.txt", "ro\\", {"blank"}, "", Left::oldbulletin},
      {"a new user file", "bulletin.txt", "ro\\new\\", {"blank"}, "", Left::oldbulletin},
      {"the scratch file",
       "C:\\bulletin.txt",
       "C:\\",
       {"blank", "statestat"},
       "ro",
       Left::linebefore},
  };
  write("disk/old.txt", kOldBulletin);
  write("disk/userfile.dat", read("userfile.dat"));
  // The directory has to exist, or the "new user file" row would fail on a missing path instead of
  // on creating a file in a read-only place.
  makedirectory("disk/new");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    write("bulletin.txt", kOldBulletin);
    script(c.bulletin, c.commands, c.bbspath);
    std::vector<std::string> args;
    // From another working directory the script's plain name would not be found, so it is given
    // from the root of the drive.
    if (!c.from.empty()) args = {"C:\\corvane.dat"};
    RunResult result = runprivate(mountreadonly(host("disk"), host("ro")), "", c.from, args);
    ASSERT_NE(result.status, 99) << result.err;
    expectfailure(result, "Permission denied");
    EXPECT_EQ(read("bulletin.txt"), bulletinleft(c.left));
  }
  // The rows that name ro\old.txt and ro\new.txt don't touch bulletin.txt, so their effect shows
  // here, through the directory behind the mount.
  EXPECT_EQ(read("disk/old.txt"), kOldBulletin);
  EXPECT_FALSE(exists("disk/new.txt"));
  EXPECT_FALSE(exists("disk/new/userfile.dat"));
  EXPECT_FALSE(exists("disk/bbsdata.tmp"));
}

// Mode 0444 alone doesn't stop root, whom the kernel lets write regardless of the mode bits. Run
// as root, this test therefore passes only if the program itself looks at the owner-write bit.
TEST_F(Permissions, ReadOnlyAttributeIsRefusedEvenToRoot) {
  struct Case {
    const char* label;
    std::string file;  // made read-only
    std::vector<std::string> commands;
    Left left;
  } cases[] = {
      {"the bulletin", "bulletin.txt", {"blank"}, Left::oldbulletin},
      {"the user file", "userfile.dat", {"blank"}, Left::oldbulletin},
      {"an old scratch file", "bbsdata.tmp", {"blank", "statestat"}, Left::linebefore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    write("bulletin.txt", kOldBulletin);
    // Written afresh for each row: the third needs a scratch file that exists already, and its
    // known content shows whether the refused run truncated it.
    write("bbsdata.tmp", "NYCA");
    script("bulletin.txt", c.commands);
    ASSERT_EQ(::chmod(host(c.file).c_str(), 0444), 0);
    std::string before = read(c.file);
    // The result is kept and write permission given back before any check, because the next row
    // writes bulletin.txt and bbsdata.tmp again, which at 0444 would fail for a test not run as
    // root.
    RunResult result = run();
    ::chmod(host(c.file).c_str(), 0644);
    expectfailure(result, "Path/File access error");
    EXPECT_EQ(read("bulletin.txt"), bulletinleft(c.left));
    EXPECT_EQ(read(c.file), before);
  }
}

TEST_F(Permissions, AnotherUsersFilesAreRefusedToAnUnprivilegedRun) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run corvane as the user nobody";
  // A trial with the same options as the real runs: being root is not enough where a container
  // withholds the right to change user.
  if (!commandworks("setpriv --reuid=65534 --regid=65534 --clear-groups true"))
    GTEST_SKIP() << "setpriv cannot change to the user nobody here";
  ASSERT_EQ(::chmod(temp.path().c_str(), 0755), 0);  // not writable for nobody
  makedirectory("open");
  ASSERT_EQ(::chmod(host("open").c_str(), 0777), 0);
  // An empty unreadable closes no file: those rows rely on nobody having no write access to
  // bulletin.txt or to the directory around it. In each row left speaks of the bulletin.txt in the
  // top directory, not of the one in open.
  struct Case {
    const char* label;
    std::string bulletin;
    std::vector<std::string> commands;
    std::string unreadable;  // made mode 0600, root's
    Left left;
  } cases[] = {
      {"the script", "open\\bulletin.txt", {"blank"}, "corvane.dat", Left::oldbulletin},
      {"the old bulletin", "bulletin.txt", {"blank"}, "", Left::oldbulletin},
      {"a new bulletin in a closed directory", "new.txt", {"blank"}, "", Left::oldbulletin},
      {"a listing",
       "open\\bulletin.txt",
       {"blank", "addfile list.txt"},
       "list.txt",
       Left::oldbulletin},
  };
  RunOptions asnobody;
  asnobody.wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Every row writes the script again and opens the user file to all, so that the one thing
    // refused is what the row names. Mode 0600 then shuts out nobody, who is neither owner nor
    // group.
    script(c.bulletin, c.commands);
    ::chmod(host("userfile.dat").c_str(), 0666);
    if (!c.unreadable.empty()) ::chmod(host(c.unreadable).c_str(), 0600);
    RunResult result = run(asnobody);
    if (!c.unreadable.empty()) ::chmod(host(c.unreadable).c_str(), 0644);
    expectfailure(result, "Path/File access error");
    EXPECT_EQ(read("bulletin.txt"), bulletinleft(c.left));
  }
  EXPECT_FALSE(exists("new.txt"));
  // This relies on the listing's row being the last to write open\bulletin.txt; a later row naming
  // the same file would change what is read here.
  EXPECT_EQ(read("open/bulletin.txt"), pagestart(1));  // the listing's run: the line before

  // The user file is opened for reading and writing, so only reading it is
  // not enough.
  script("open\\bulletin.txt", {"blank"});
  ::chmod(host("userfile.dat").c_str(), 0644);
  // Replaces the line left by the listing's run, so the check below shows that a refused user file
  // leaves an existing bulletin alone.
  write("open/bulletin.txt", kOldBulletin);
  expectfailure(run(asnobody), "Path/File access error");
  EXPECT_EQ(read("open/bulletin.txt"), kOldBulletin);
}

// --ro-users opens the user file for reading only: a job that runs as a user
// who may only read it, or whose data directory is a read-only mount, makes
// the page that a run with write access makes. A missing user file is then
// not created.
TEST_F(Permissions, ReadOnlyUsersNeedsOnlyToReadTheUserFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run corvane as the user nobody";
  if (!commandworks("setpriv --reuid=65534 --regid=65534 --clear-groups true"))
    GTEST_SKIP() << "setpriv cannot change to the user nobody here";
  ASSERT_EQ(::chmod(temp.path().c_str(), 0755), 0);  // not writable for nobody
  makedirectory("open");
  ASSERT_EQ(::chmod(host("open").c_str(), 0777), 0);
  const std::vector<std::string> commands = {"numusers", "secsub 50", "bdaymonth", "video"};
  script("open\\bulletin.txt", commands);
  ASSERT_EQ(::chmod(host("userfile.dat").c_str(), 0644), 0);  // root's: nobody may only read
  const std::string userfile = read("userfile.dat");
  RunOptions asnobody;
  asnobody.wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};

  // The refusal's hint names the option.
  RunResult refused = run(asnobody);
  expectfailure(refused, "Path/File access error");
  const std::string lead = "corvane: corvane.dat:2: ";
  // Standard error is compared whole: the failed step, the DOS path with its host path, and the
  // hint, each led by the script's name and line. EACCES is reported as "Path/File access error"
  // though the system's own words are "Permission denied".
  EXPECT_EQ(refused.err,
            lead + "opening the user file (bbspath '' + userfile.dat): Path/File access error " +
                "(system error: Permission denied)\n" + lead + "DOS path C:\\USERFILE.DAT -> " +
                host("userfile.dat") + " (C: is CORVANE_DRIVE_C=" + temp.path() + ")\n" + lead +
                "hint: this user may not write the user file, and a run opens it for writing "
                "too, as the DOS program did, although it writes none of it: give --ro-users to "
                "open it for reading only (where this user may read it), or run as the board's "
                "user\n");
  // User and file modes are those of the refused run, so the option alone accounts for the
  // success.
  RunResult readonly = run(asnobody, {"--ro-users"});
  expectsuccess(readonly);
  EXPECT_EQ(readonly.err, "");
  EXPECT_EQ(read("open/bulletin.txt"), goodbulletin(commands));
  EXPECT_EQ(read("userfile.dat"), userfile);
  RunResult check = run(asnobody, {"--check", "-r"});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find(host("userfile.dat") + " (C: is CORVANE_DRIVE_C=" + temp.path() +
                           "): exists, can be read (opened for reading only), 3 records\n"),
            std::string::npos)
      << check.out;

  // Missing, it is not created: the run stops where it would open it.
  ASSERT_EQ(::rename(host("userfile.dat").c_str(), host("users.bak").c_str()), 0);
  // Run without the change of user, so missing rights can't be what keeps the file from being
  // created.
  RunResult missing = run({}, {"--ro-users"});
  // Looked at before the rename back, which would silently replace a file the run had created.
  EXPECT_FALSE(exists("userfile.dat"));
  ASSERT_EQ(::rename(host("users.bak").c_str(), host("userfile.dat").c_str()), 0);
  expectfailure(missing, "File not found");
}

TEST_F(Permissions, ReadOnlyUsersReadsAUserFileOnAReadOnlyMount) {
  REQUIRE_PRIVATE_MOUNTS();
  makedirectory("disk");
  makedirectory("ro");
  write("disk/userfile.dat", read("userfile.dat"));
  const std::vector<std::string> commands = {"numusers", "video", "totalmin"};
  // Just the user file is on the mount; the bulletin stays in the writable directory, so the
  // second run can succeed.
  script("bulletin.txt", commands, "ro\\");
  RunResult plain = runprivate(mountreadonly(host("disk"), host("ro")));
  ASSERT_NE(plain.status, 99) << plain.err;
  expectfailure(plain, "Permission denied");
  const std::string lead = "corvane: corvane.dat:2: ";
  // EROFS gives another report and another hint than the EACCES of the test before, though both
  // point to --ro-users.
  EXPECT_EQ(plain.err,
            lead + "opening the user file (bbspath 'ro\\' + userfile.dat): Permission denied " +
                "(system error: Read-only file system)\n" + lead +
                "DOS path C:\\RO\\USERFILE.DAT -> " + host("ro/userfile.dat") +
                " (C: is CORVANE_DRIVE_C=" + temp.path() + ")\n" + lead +
                "hint: the user file lies on a read-only file system, and a run opens it for "
                "writing too, as the DOS program did, although it writes none of it: give "
                "--ro-users to open it for reading only\n");
  RunResult readonly = runprivate(mountreadonly(host("disk"), host("ro")), "", "", {"--ro-users"});
  expectsuccess(readonly);
  EXPECT_EQ(readonly.err, "");
  EXPECT_EQ(read("bulletin.txt"), goodbulletin(commands));
}

class ImmutableBulletin : public Permissions {
 protected:
  // An immutable file can't be deleted, even by root, so the flag must go before the temporary
  // directory is cleared. TearDown also runs after a failed or skipped test, and the result is
  // ignored because the flag may not have been set.
  void TearDown() override { commandworks("chattr -i " + testing::quoted(host("bulletin.txt"))); }
};

TEST_F(ImmutableBulletin, IsPathFileAccessError) {
  script("bulletin.txt", {"blank"});
  // Setting the flag is itself the test of whether it can be set. It comes after SetUp has written
  // the old bulletin, which would be refused afterwards.
  if (!commandworks("chattr +i " + testing::quoted(host("bulletin.txt"))))
    GTEST_SKIP() << "chattr +i is refused here (needs CAP_LINUX_IMMUTABLE and a file system "
                    "with the flag)";
  expectfailure(run(), "Path/File access error");  // EPERM
  EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
}

}  // namespace
}  // namespace corvane::testing

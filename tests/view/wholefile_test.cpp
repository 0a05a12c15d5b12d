// The files of --ans and --png are put in place whole or not at all: after a
// failure to write (a device that is full, a file-size limit, a directory
// that takes no new file) the target is as it was and no temporary file is
// left; a target reached by a link is replaced where the link leads, with
// its mode.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/creationwindow.h"
#include "support/files.h"
#include "support/process.h"
#include "support/view/samplebulletin.h"
#include "support/view/viewhelpers.h"
#include "view/picture.h"

namespace corvane::view::testing {
namespace {

using corvane::testing::directorynames;
using corvane::testing::readfile;
using corvane::testing::TempDir;
using corvane::testing::writefile;
using Names = std::set<std::string>;

// Each test runs the viewer as a child process. Its output goes to a directory of its own, apart
// from the bulletin, so that listing `out` shows exactly what a run left behind, a stray temporary
// file included.
class WholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out = dir.file("out");
    std::filesystem::create_directory(out);
    bulletin = dir.file("b.bul");
    writefile(bulletin, representativebulletin());
    forms.push_back("--ans");
    // Where pictures cannot be drawn, the loops over `forms` cover --ans alone.
    if (candrawpictures()) forms.push_back("--png");
  }

  TempDir dir;
  std::string out, bulletin;
  std::vector<std::string> forms;
};

TEST_F(WholeFileTest, AFailedWriteLeavesTheTargetAsItWasAndNothingBeside) {
  RunOptions limited;
  // If the limit cannot be set, the shell exits with 99, so the check for status 1 fails instead
  // of the viewer running unlimited.
  limited.shellprefix = "ulimit -f 1 || exit 99;";  // 512 bytes in dash, 1024 in bash
  for (const std::string& form : forms) {
    // Written anew for each form, because the last run of the previous round leaves a finished
    // output under this name.
    writefile(out + "/shared", "the old file");
    // /dev/full can be opened but refuses every write, so this error comes from writing, not from
    // opening.
    RunResult full = runview({form, bulletin, "-o", "/dev/full"});
    EXPECT_EQ(full.status, 1) << form;
    EXPECT_EQ(full.err, "corvane-view: /dev/full: No space left on device\n");
    RunResult big = runview({form, bulletin, "-o", out + "/shared"}, limited);
    EXPECT_EQ(big.status, 1) << form;
    EXPECT_EQ(big.err, "corvane-view: " + out + "/shared: File too large\n");
    EXPECT_EQ(readfile(out + "/shared"), "the old file");
    EXPECT_EQ(directorynames(out), Names{"shared"}) << form;
    // With no earlier file to keep, a failed run must not leave a partial "new" either.
    RunResult fresh = runview({form, bulletin, "-o", out + "/new"}, limited);
    EXPECT_EQ(fresh.status, 1) << form;
    EXPECT_EQ(directorynames(out), Names{"shared"}) << form;
    // The same target without the limit: this shows that the failures above came from the limit,
    // and that a file gets the same bytes as standard output.
    RunResult written = runview({form, bulletin, "-o", out + "/shared"});
    EXPECT_EQ(written.status, 0) << form << written.err;
    EXPECT_EQ(readfile(out + "/shared"), runview({form, bulletin}).out);
    EXPECT_EQ(directorynames(out), Names{"shared"}) << form;
  }
}

TEST_F(WholeFileTest, ADirectoryThatTakesNoNewFileIsTold) {
  // Root passes permission checks, so the child has to run as another user, and switching to one
  // itself needs privileges.
  if (!corvane::testing::commandworks("setpriv --reuid=65534 --regid=65534 --clear-groups true"))
    GTEST_SKIP() << "setpriv cannot run a child as an unprivileged user here";
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  writefile(out + "/shared", "the old file");
  // The file itself is writable by everyone, so overwriting it in place would succeed; only the
  // need for a new file beside it brings the refusal.
  std::filesystem::permissions(out + "/shared", std::filesystem::perms::all);
  // Mode 0705: the child, neither owner nor in a group of its own here, may list and enter the
  // directory but not create names in it.
  std::filesystem::permissions(out, std::filesystem::perms::owner_all |
                                        std::filesystem::perms::others_read |
                                        std::filesystem::perms::others_exec);
  RunOptions unprivileged;
  unprivileged.wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  for (const std::string& form : forms) {
    RunResult result = runview({form, bulletin, "-o", out + "/shared"}, unprivileged);
    EXPECT_EQ(result.status, 1) << form;
    EXPECT_EQ(result.err, "corvane-view: " + out + "/shared: Permission denied\n");
    EXPECT_EQ(readfile(out + "/shared"), "the old file");
    EXPECT_EQ(directorynames(out), Names{"shared"});
  }
}

TEST_F(WholeFileTest, ALinkStaysALinkAndTheFileKeepsItsMode) {
  writefile(out + "/real.ans", "old");
  ::chmod((out + "/real.ans").c_str(), 0640);
  // The relative target is resolved from the link's directory, not from the directory the viewer
  // runs in.
  std::filesystem::create_symlink("real.ans", out + "/link.ans");
  RunResult result = runview({"--ans", bulletin, "-o", out + "/link.ans"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(std::filesystem::is_symlink(out + "/link.ans"));
  EXPECT_EQ(readfile(out + "/real.ans"), runview({"--ans", bulletin}).out);
  struct stat st {};
  ASSERT_EQ(::stat((out + "/real.ans").c_str(), &st), 0);
  // The mask drops the file type bits; 0640 differs from the 0644 that a new file commonly gets,
  // so a mode not carried over would show.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // The outer parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(directorynames(out), (Names{"link.ans", "real.ans"}));
  // Never the bulletin itself, through a link either.
  std::filesystem::create_symlink(bulletin, out + "/bulletin.ans");
  RunResult itself = runview({"--ans", bulletin, "-o", out + "/bulletin.ans"});
  EXPECT_EQ(itself.status, 1);
  EXPECT_EQ(itself.err, "corvane-view: " + out +
                            "/bulletin.ans: is the bulletin itself; choose another output file\n");
  EXPECT_EQ(readfile(bulletin), representativebulletin());
}

// The temporary file for a target that exists is its owner's alone until it
// has the target's owner and mode: another user who tries to open it in that
// window, held open a second by strace before the change of owner, is
// refused. The target has its owner and mode after the run, as it always had.
TEST_F(WholeFileTest, NoOtherUserOpensTheTemporaryFileBeforeItHasItsMode) {
  if (std::string why = corvane::testing::creationwindowunavailable(); !why.empty())
    GTEST_SKIP() << why;
  if (::geteuid() != 0) GTEST_SKIP() << "giving the file the target's owner needs root";
  std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
  std::filesystem::permissions(out, std::filesystem::perms(0755));
  writefile(out + "/page.ans", "old");
  ::chmod((out + "/page.ans").c_str(), 0600);
  corvane::testing::CreationWindow window("fchown", out, "corvane-view-");
  RunResult result = runview({"--ans", bulletin, "-o", out + "/page.ans"}, window.around({}));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(window.seen(), "refused");
  struct stat st {};
  ASSERT_EQ(::stat((out + "/page.ans").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(st.st_uid, 0u);

  ASSERT_EQ(::chown((out + "/page.ans").c_str(), 65534, 65534), 0);
  ::chmod((out + "/page.ans").c_str(), 0640);
  RunResult owned = runview({"--ans", bulletin, "-o", out + "/page.ans"});
  EXPECT_EQ(owned.status, 0) << owned.err;
  ASSERT_EQ(::stat((out + "/page.ans").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(readfile(out + "/page.ans"), runview({"--ans", bulletin}).out);

  // A target that is new has the mode a new file gets, from the start.
  RunOptions masked;
  masked.shellprefix = "umask 027;";
  RunResult fresh = runview({"--ans", bulletin, "-o", out + "/fresh.ans"}, masked);
  EXPECT_EQ(fresh.status, 0) << fresh.err;
  ASSERT_EQ(::stat((out + "/fresh.ans").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace corvane::view::testing

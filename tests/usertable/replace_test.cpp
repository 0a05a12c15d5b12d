// corvane-users make puts the new user file in place whole or not at all:
// it refuses a target it must not replace, and every failure on the way,
// provoked by the real mechanism (a file-size limit, a full disk, a failing
// call injected by strace, a signal), leaves the old file byte for byte and
// no new file beside it. strace shows the order that survives a crash.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/creationwindow.h"
#include "support/files.h"
#include "support/namespaces.h"
#include "support/process.h"
#include "support/stracelog.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr char kHeader[] =
    "name | state | birthmonth | birthday | seclevel | timeonline | videomode | credits\n";

std::string table(int rows, const std::string& name = "New User") {
  std::string text = kHeader;
  for (int i = 0; i < rows; ++i) text += name + " | NY | 7 | 4 | 255 | 15230 | 3 | 5000\n";
  return text;
}

// A board directory with a table of 40 new users and the old user file of
// one old user.
class Replace : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::writefile(dir_.file("table.txt"), table(40));
    testing::writefile(dir_.file("old.txt"), table(1, "Old User"));
    ASSERT_EQ(users({"make", dir_.file("old.txt"), dir_.file("userfile.dat")}).status, 0);
    fs::remove(dir_.file("old.txt"));
    oldbytes_ = testing::readfile(dir_.file("userfile.dat"));
    ASSERT_EQ(oldbytes_.size(), 1048u);
  }

  testing::RunResult users(const std::vector<std::string>& args,
                           const testing::RunOptions& options = {}) {
    return testing::runprogram(CORVANE_USERS_EXE, args, options);
  }
  std::vector<std::string> makeargs() const {
    return {"make", "--new", dir_.file("table.txt"), dir_.file("userfile.dat")};
  }

  // The old user file as it was, and nothing else beside it.
  void expectoldfilealone(const std::string& what) {
    EXPECT_TRUE(testing::readfile(dir_.file("userfile.dat")) == oldbytes_) << what;
    EXPECT_EQ(testing::directorynames(dir_.path()),
              (std::set<std::string>{"table.txt", "userfile.dat"}))
        << what;
  }

  testing::TempDir dir_;
  std::string oldbytes_;
};

TEST_F(Replace, MakeReplacesTheOldFile) {
  testing::RunResult made = users(makeargs());
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.err, "");
  EXPECT_EQ(testing::readfile(dir_.file("userfile.dat")).size(), 40u * 1048);
  EXPECT_EQ(testing::directorynames(dir_.path()),
            (std::set<std::string>{"table.txt", "userfile.dat"}));
}

// The table itself by any name, a read-only user file (root too), a
// directory, a link to nothing: refused, every file as it was.
TEST_F(Replace, RefusesWhatItMustNotReplace) {
  const std::string tablebytes = testing::readfile(dir_.file("table.txt"));
  const std::string userfile = dir_.file("userfile.dat");
  struct Case {
    const char* what;
    std::vector<std::string> setup;  // shell commands in the directory
    std::string target;              // relative to the directory
    std::string message;             // after "corvane-users: DIR/TARGET"
  } cases[] = {
      {"the table's own name", {}, "table.txt", " is the table's own file"},
      {"a hard link to the table",
       {"ln table.txt hard.txt"},
       "hard.txt",
       " is the table's own file"},
      {"a symbolic link to the table",
       {"ln -s table.txt soft.txt"},
       "soft.txt",
       " is the table's own file"},
      {"a read-only user file",
       {"chmod 0444 userfile.dat"},
       "userfile.dat",
       ": the user file is read-only"},
      {"a link to a read-only user file",
       {"chmod 0444 userfile.dat", "ln -s userfile.dat soft.dat"},
       "soft.dat",
       ": the user file is read-only"},
      {"a directory", {"mkdir sub"}, "sub", ": Is a directory"},
      {"a link to nothing",
       {"ln -s nowhere.dat dangling.dat"},
       "dangling.dat",
       ": a symbolic link to a file that does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir board;
    fs::copy(dir_.path(), board.path(), fs::copy_options::recursive);
    for (const std::string& command : c.setup)
      ASSERT_TRUE(testing::commandworks("cd " + testing::quoted(board.path()) + " && " + command));
    std::set<std::string> before = testing::directorynames(board.path());
    testing::RunResult result = users({"make", board.file("table.txt"), board.file(c.target)});
    EXPECT_EQ(result.status, 1);
    std::string start = "corvane-users: " + board.file(c.target) + c.message;
    EXPECT_EQ(result.err.substr(0, start.size()), start) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(testing::readfile(board.file("table.txt")), tablebytes);
    EXPECT_TRUE(testing::readfile(board.file("userfile.dat")) == oldbytes_);
    EXPECT_EQ(testing::directorynames(board.path()), before);
  }
  EXPECT_TRUE(testing::readfile(userfile) == oldbytes_);
}

// Failures the system gives for real: a file-size limit within the new file,
// a bad table line after many good ones, a signal part-way through.
TEST_F(Replace, FailuresOnTheWayLeaveTheOldFileWhole) {
  testing::writefile(dir_.file("table.txt"), table(40) + "Bad | NY | x | 4 | 255 | 0 | 3 | 0\n");
  testing::RunResult bad = users(makeargs());
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "corvane-users: " + dir_.file("table.txt") +
                         ":42: birthmonth: \"x\" is not a whole number\n");
  expectoldfilealone("a bad last line");

  testing::writefile(dir_.file("table.txt"), table(40));
  testing::RunOptions sizelimit;  // within the new file's 41,920 bytes
  sizelimit.wrapper = {"prlimit", "--fsize=32768"};
  testing::RunResult limited = users(makeargs(), sizelimit);
  EXPECT_EQ(limited.status, 1);
  EXPECT_EQ(limited.err, "corvane-users: " + dir_.file("userfile.dat") +
                             ": File too large (the old file is left as it was)\n");
  expectoldfilealone("a file-size limit");
}

TEST_F(Replace, AFullDiskLeavesTheOldFileWhole) {
  if (!testing::privatemountsavailable())
    GTEST_SKIP() << "unshare -rm or mounting a tmpfs is refused here";
  testing::TempDir mounted;
  std::string disk = mounted.path();
  // The old file fills most of a 64 KiB disk; the new one cannot fit beside it.
  testing::writefile(dir_.file("table.txt"), table(40));
  std::string script =
      "cp " + testing::quoted(dir_.file("userfile.dat")) + " " +
      testing::quoted(disk + "/userfile.dat") + " && head -c 30000 /dev/zero >" +
      testing::quoted(disk + "/other") + "; " + testing::quoted(CORVANE_USERS_EXE) +
      " make --new " + testing::quoted(dir_.file("table.txt")) + " " +
      testing::quoted(disk + "/userfile.dat") + "; echo status $?; cmp " +
      testing::quoted(dir_.file("userfile.dat")) + " " + testing::quoted(disk + "/userfile.dat") +
      " && echo same; ls -A " + testing::quoted(disk);
  testing::RunResult result = testing::runprogram(
      "/bin/sh", {"-c", script}, testing::inprivatemounts(testing::mounttmpfs(disk, "size=64k")));
  EXPECT_EQ(result.out, "status 1\nsame\nother\nuserfile.dat\n") << result.err;
  EXPECT_EQ(result.err, "corvane-users: " + disk +
                            "/userfile.dat: No space left on device (the old file is left as it "
                            "was)\n");
}

// The calls that put the new file in place, in the order that survives a
// crash: the last write, fsync and close of the new file, its rename over
// the old one, fsync of the directory.
class TracedReplace : public Replace {
 protected:
  void SetUp() override {
    if (!testing::stracecantrace())
      GTEST_SKIP() << "strace cannot trace here (not installed, or ptrace is refused)";
    Replace::SetUp();
  }

  testing::RunOptions traced(const std::string& expression, const std::string& log) {
    testing::RunOptions options;
    options.wrapper = {"strace", "-qq", "-o", log, "-e", expression};
    options.env = {testing::kNoLeakCheck};
    return options;
  }

  // A run traced, its log, and the name of the new file it made.
  std::string tracedrun(std::string& temporary) {
    std::string log = logs_.file("calls.txt");
    testing::RunResult run =
        users(makeargs(),
              traced("trace=openat,write,fsync,close,rename,renameat,renameat2,unlinkat", log));
    EXPECT_EQ(run.status, 0) << run.err;
    std::string calls = testing::readfile(log);
    fs::remove(log);
    std::smatch found;
    std::regex name(R"(\.userfile\.dat\.corvane-users-\d+-0)");
    EXPECT_TRUE(std::regex_search(calls, found, name)) << calls;
    temporary = found.str();
    testing::writefile(dir_.file("userfile.dat"), oldbytes_);
    return calls;
  }

  testing::TempDir logs_;
};

TEST_F(TracedReplace, WriteSyncCloseRenameSyncTheDirectory) {
  std::string temporary;
  std::string calls = tracedrun(temporary);
  std::smatch directory;
  ASSERT_TRUE(std::regex_search(calls, directory,
                                std::regex("openat\\(AT_FDCWD, \"" + dir_.path() +
                                           "\", [^)]*O_DIRECTORY[^)]*\\) = (\\d+)\n")))
      << calls;
  std::string dirfd = directory[1];
  std::string rest = calls.substr(directory.position(0));
  std::smatch created;
  ASSERT_TRUE(std::regex_search(
      rest, created, std::regex("openat\\(" + dirfd + ", \"" + temporary + "\".*\\) = (\\d+)\n")));
  std::string fd = created[1];
  // The directory is synced through a handle of its own, opened from its
  // handle for reading.
  std::string syncfd = dirfd;
  std::smatch reopened;
  if (std::regex_search(rest, reopened,
                        std::regex("openat\\(" + dirfd + ", \"\\.\", [^)]*\\) = (\\d+)\n")))
    syncfd = reopened[1];
  // The calls on the descriptors after the new file's creation, writes run
  // together.
  std::vector<std::string> order;
  std::istringstream after(rest.substr(created.position(0) + created.length(0)));
  for (std::string line; std::getline(after, line);) {
    // After the rename the file's number may be the directory's own again.
    bool renamed = std::find(order.begin(), order.end(), "rename") != order.end();
    std::string call;
    if (renamed && line.starts_with("fsync(" + syncfd + ")")) call = "fsync directory";
    else if (renamed && line.starts_with("close(" + syncfd + ")")) call = "close directory";
    else if (line.starts_with("write(" + fd + ",")) call = "write";
    else if (line.starts_with("fsync(" + fd + ")")) call = "fsync file";
    else if (line.starts_with("close(" + fd + ")")) call = "close file";
    else if (line.starts_with("renameat(" + dirfd + ", \"" + temporary + "\", " + dirfd +
                              ", \"userfile.dat\")"))
      call = "rename";
    if (!call.empty() && (order.empty() || order.back() != call)) order.push_back(call);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"write", "fsync file", "close file", "rename",
                                             "fsync directory", "close directory"}))
      << calls;
}

// Each call on the way failing in turn, by strace's injection into the real
// call: the old file stays whole, the new one is removed, the failure is
// told with the user file's name and exit status 1.
TEST_F(TracedReplace, FailedCallsLeaveTheOldFileWhole) {
  std::string temporary;
  testing::CallLog log(tracedrun(temporary));
  const std::string told = "corvane-users: " + dir_.file("userfile.dat") + ": ";
  const std::string kept = " (the old file is left as it was)\n";
  struct Case {
    std::string call;
    int number;
    std::string err;
  } cases[] = {
      {"write", log.on("write", temporary).number, told + "Input/output error" + kept},
      {"fsync", log.on("fsync", temporary).number, told + "Input/output error" + kept},
      {"close", log.on("close", temporary).number, told + "Input/output error" + kept},
      {"renameat", 1, told + "Input/output error" + kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    ASSERT_GT(c.number, 0) << "no such call in the traced run";
    testing::RunOptions injected =
        traced("inject=" + c.call + ":error=EIO:when=" + std::to_string(c.number), "/dev/null");
    testing::RunResult result = users(makeargs(), injected);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.err);
    expectoldfilealone(c.call);
  }
}

// The directory's sync fails after the rename: the new file is in place,
// and the run says that a crash may yet lose it.
TEST_F(TracedReplace, AFailedSyncOfTheDirectoryIsToldAfterTheRename) {
  testing::RunResult result =
      users(makeargs(), traced("inject=fsync:error=EIO:when=2", "/dev/null"));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "corvane-users: " + dir_.file("userfile.dat") +
                            ": the new file is in place, but its directory could not be synced, "
                            "so a crash may yet lose it: Input/output error\n");
  EXPECT_EQ(testing::readfile(dir_.file("userfile.dat")).size(), 40u * 1048);
}

// A signal that ends make part-way through its writes removes the new file.
TEST_F(TracedReplace, ASignalPartWayRemovesTheNewFile) {
  testing::writefile(dir_.file("table.txt"), table(200));  // several writes
  std::string temporary;
  testing::CallLog log(tracedrun(temporary));
  int second = log.on("write", temporary, 2).number;
  ASSERT_GT(second, 0);
  for (const char* signal : {"SIGTERM", "SIGINT", "SIGHUP"}) {
    SCOPED_TRACE(signal);
    testing::RunResult result = users(
        makeargs(),
        traced("inject=write:signal=" + std::string(signal) + ":when=" + std::to_string(second),
               "/dev/null"));
    EXPECT_GE(result.status, 128) << result.err;
    expectoldfilealone(signal);
  }
}

// What make keeps of the old file: its mode, and a symbolic link that leads
// to it; a hard link keeps the old records, and make says so.
TEST_F(Replace, KeepsTheModeAndTheLinkAndWarnsOfAHardLink) {
  fs::permissions(dir_.file("userfile.dat"), fs::perms(0640));
  testing::makedirectory(dir_.file("real"));
  fs::rename(dir_.file("userfile.dat"), dir_.file("real/userfile.dat"));
  fs::create_symlink("real/userfile.dat", dir_.file("userfile.dat"));
  testing::RunResult made = users(makeargs());
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(fs::is_symlink(dir_.file("userfile.dat")));
  EXPECT_EQ(testing::readfile(dir_.file("real/userfile.dat")).size(), 40u * 1048);
  EXPECT_EQ(fs::status(dir_.file("real/userfile.dat")).permissions(), fs::perms(0640));
  EXPECT_EQ(testing::directorynames(dir_.file("real")), std::set<std::string>{"userfile.dat"});

  testing::writefile(dir_.file("real/userfile.dat"), oldbytes_);
  fs::create_hard_link(dir_.file("real/userfile.dat"), dir_.file("other.dat"));
  testing::RunResult linked = users(makeargs());
  EXPECT_EQ(linked.status, 0);
  EXPECT_EQ(linked.err, "corvane-users: " + dir_.file("userfile.dat") +
                            ": warning: the file has 2 names (hard links); this one gets the new "
                            "file, the others keep the old records\n");
  EXPECT_TRUE(testing::readfile(dir_.file("other.dat")) == oldbytes_);
  EXPECT_EQ(testing::readfile(dir_.file("real/userfile.dat")).size(), 40u * 1048);
}

// The new file beside an old one is its owner's alone until it has the old
// file's owner and mode: another user who tries to open it in that window,
// held open a second by strace before the change of owner, is refused. The
// new file has the old one's owner and mode after the run, as it always had.
TEST_F(Replace, NoOtherUserOpensTheNewFileBeforeItHasItsMode) {
  if (std::string why = testing::creationwindowunavailable(); !why.empty()) GTEST_SKIP() << why;
  if (::geteuid() != 0) GTEST_SKIP() << "giving the new file the old one's owner needs root";
  fs::permissions(dir_.path(), fs::perms(0755));
  fs::permissions(dir_.file("userfile.dat"), fs::perms(0600));
  testing::CreationWindow window("fchown", dir_.path(), "corvane-users-");
  testing::RunResult made = users(makeargs(), window.around({}));
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(window.seen(), "refused");
  struct stat st {};
  ASSERT_EQ(::stat(dir_.file("userfile.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_size, 40 * 1048);

  ASSERT_EQ(::chown(dir_.file("userfile.dat").c_str(), 65534, 65534), 0);
  fs::permissions(dir_.file("userfile.dat"), fs::perms(02640));
  testing::RunResult owned = users(makeargs());
  EXPECT_EQ(owned.status, 0) << owned.err;
  ASSERT_EQ(::stat(dir_.file("userfile.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 02640u);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);

  // A file with no old one has the mode a new file gets, from the start.
  testing::RunOptions masked;
  masked.shellprefix = "umask 027;";
  testing::RunResult fresh =
      users({"make", "--new", dir_.file("table.txt"), dir_.file("fresh.dat")}, masked);
  EXPECT_EQ(fresh.status, 0) << fresh.err;
  ASSERT_EQ(::stat(dir_.file("fresh.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace corvane

// The check foretells the run: each board, normal or broken, is run once for
// real and once as a check (each on a copy of its own), and the two agree on
// where the run stops (the line and the message) or that it ends normally;
// the check leaves its copy as it was, to the byte and the modification
// time; and --strict runs exactly when the check finds nothing.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "support/exampleboard.h"
#include "support/files.h"
#include "support/namespaces.h"
#include "support/process.h"
#include "support/stops.h"
#include "support/treesnapshot.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

class Board {
 public:
  Board() {
    testing::RunResult made = testing::makeexampleboard(dir.path());
    EXPECT_EQ(made.status, 0) << made.err;
  }
  std::string file(const std::string& name) const { return dir.file(name); }
  void write(const std::string& name, const std::string& bytes) const {
    testing::writefile(file(name), bytes);
  }
  // The script with its line `number` (from 1) replaced, or one added after
  // the last for a number beyond it.
  void setline(int number, const std::string& text) const {
    std::string script = testing::readfile(file("corvane.dat"));
    size_t start = 0;
    for (int i = 1; i < number && start < script.size(); ++i)
      start = script.find("\r\n", start) + 2;
    if (start >= script.size()) {
      write("corvane.dat", script + text + "\r\n");
      return;
    }
    script.replace(start, script.find("\r\n", start) - start, text);
    write("corvane.dat", script);
  }
  testing::RunResult run(const std::vector<std::string>& args, const std::string& subdirectory,
                         const std::string& shellprefix, std::vector<std::string> env,
                         bool drivec = true, const std::string& input = "") const {
    testing::RunOptions options;
    options.stdinbytes = input;
    options.cwd = subdirectory.empty() ? dir.path() : file(subdirectory);
    options.env = std::move(env);
    options.unsetenv = {"NO87", "CORVANE_DRIVE_D"};
    if (drivec) options.env.push_back("CORVANE_DRIVE_C=" + dir.path());
    else options.unsetenv.push_back("CORVANE_DRIVE_C");
    options.shellprefix = shellprefix;
    return testing::runcorvane(args, options);
  }

  testing::TempDir dir;
};

// Leaves a socket file at `path`: bind() creates the entry, and closing the descriptor does not
// remove it. The path must not exist yet, or bind() fails.
void makesocket(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copies at most one byte less than the array holds, so the zeroed structure keeps a terminating
  // NUL. The path has to fit, since a longer one would be cut short and name another place.
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

struct Case {
  std::string name;
  std::function<void(const Board&)> change;
  std::string stop;  // where both say the run stops, "" for a normal end
  std::vector<std::string> args = {};
  std::string subdirectory = "";  // the working directory below the board's, "" for the board's
  std::string shellprefix = "";
  std::vector<std::string> env = {};
  bool drivec = true;      // CORVANE_DRIVE_C set to the board's directory
  std::string input = "";  // through a pipe on standard input, "" for /dev/null
};

// A board whose script writes 80 mail lists that exist already.
void eightylists(const Board& b) {
  std::string script = "Many Lists\r\ndata\\\r\nbulletin.txt\r\nx\r\n";
  for (int list = 1; list <= 80; ++list) {
    b.write("data/mm1." + std::to_string(list), "an old list\r\n");
    script += "multimail " + std::to_string(list) + " 1234\r\n";
  }
  b.write("corvane.dat", script);
}

std::vector<Case> cases() {
  auto removed = [](const std::string& name) {
    return [name](const Board& b) { fs::remove(b.file(name)); };
  };
  auto line = [](int number, const std::string& text) {
    return [=](const Board& b) { b.setline(number, text); };
  };
  return {
      {"the example board", [](const Board&) {}, ""},
      {"the example board, atomic", [](const Board&) {}, "", {"--atomic"}},
      {"a missing listing", removed("data/subs.lst"), "at line 17 with \"File not found\""},
      {"a missing news file, atomic",
       removed("news.txt"),
       "at line 5 with \"File not found\"",
       {"--atomic"}},
      {"the mail list made earlier and then included", line(21, "addfile data\\mm1.5"), ""},
      // Read in blocks of 512 bytes: the second begins inside what multimail wrote.
      {"the mail list made earlier and then counted", line(21, "subscribers data\\mm1.5"), ""},
      {"the mail list included through another spelling, atomic",
       line(21, "addfile C:\\DATA\\MM1.5"),
       "",
       {"--atomic"}},
      {"the bulletin included", line(5, "addfile bulletin.txt"),
       "at line 5 with \"File already open\""},
      {"the bulletin named as the user file", line(3, "data\\USERFILE.DAT"),
       "at line 3 with \"File already open\""},
      {"COM1: included", line(5, "addfile COM1:"), "at line 5 with \"Device unavailable\""},
      {"LPT2: included", line(6, "addfile lpt2:"), "at line 6 with \"Device unavailable\""},
      {"PIPE:x included", line(7, "addfile PIPE:x"), "at line 7 with \"Device unavailable\""},
      {"the bulletin on SCRN:", line(3, "SCRN:"), ""},
      {"/dev/null included", line(5, "addfile D:\\null"), "", {}, "", "", {"CORVANE_DRIVE_D=/dev"}},
      // Devices whose answer is known: endless NUL bytes, endless random
      // bytes, and no room.
      {"/dev/zero included",
       line(5, "addfile D:\\zero"),
       "at line 5 with \"Illegal function call\"",
       {},
       "",
       "",
       {"CORVANE_DRIVE_D=/dev"}},
      {"/dev/full included",
       line(6, "addfile D:\\full"),
       "at line 6 with \"Illegal function call\"",
       {},
       "",
       "",
       {"CORVANE_DRIVE_D=/dev"}},
      {"/dev/urandom counted",
       line(17, "subscribers D:\\urandom"),
       "at line 17 with \"Illegal function call\"",
       {},
       "",
       "",
       {"CORVANE_DRIVE_D=/dev"}},
      {"/dev/random included",
       line(5, "addfile D:\\random"),
       "at line 5 with \"Illegal function call\"",
       {},
       "",
       "",
       {"CORVANE_DRIVE_D=/dev"}},
      {"/dev/zero as the bulletin", line(3, "D:\\zero"), "", {}, "", "", {"CORVANE_DRIVE_D=/dev"}},
      {"/dev/full as the bulletin",
       line(3, "D:\\full"),
       "at line 1 with \"Device I/O error\"",
       {},
       "",
       "",
       {"CORVANE_DRIVE_D=/dev"}},
      {"the scratch file a link to the script",
       [](const Board& b) { fs::create_symlink("corvane.dat", b.file("bbsdata.tmp")); },
       "at line 15 with \"Path/File access error\""},
      {"the scratch file a hard link to the script",
       [](const Board& b) { fs::create_hard_link(b.file("corvane.dat"), b.file("bbsdata.tmp")); },
       "at line 15 with \"File already open\""},
      // Links to what the run makes or removes lead there in the check too.
      {"a link to the mail list made earlier",
       [](const Board& b) {
         fs::create_symlink("data/mm1.5", b.file("mail.txt"));
         b.setline(21, "addfile mail.txt");
       },
       ""},
      {"a link to the mail list made earlier, atomic",
       [](const Board& b) {
         fs::create_symlink("data/mm1.5", b.file("mail.txt"));
         b.setline(21, "addfile mail.txt");
       },
       "",
       {"--atomic"}},
      {"a link to the scratch file, deleted earlier",
       [](const Board& b) {
         fs::create_symlink("bbsdata.tmp", b.file("x.txt"));
         b.setline(16, "addfile x.txt");
       },
       "at line 16 with \"File not found\""},
      {"a link to a link to the news, counted",
       [](const Board& b) {
         fs::create_symlink("news.txt", b.file("one.txt"));
         fs::create_symlink("one.txt", b.file("two.txt"));
         b.setline(16, "subscribers two.txt");
       },
       ""},
      {"the scratch file a dangling link",
       [](const Board& b) { fs::create_symlink("nowhere", b.file("bbsdata.tmp")); },
       "at line 15 with \"Path/File access error\""},
      {"a FIFO as the user file",
       [](const Board& b) {
         fs::remove(b.file("data/userfile.dat"));
         ASSERT_EQ(::mkfifo(b.file("data/userfile.dat").c_str(), 0644), 0);
       },
       "after its last line with \"Bad record number\""},
      {"a socket as the user file",
       [](const Board& b) {
         fs::remove(b.file("data/userfile.dat"));
         makesocket(b.file("data/userfile.dat"));
       },
       "at line 2 with \"Device unavailable\""},
      {"a directory as the bulletin",
       [](const Board& b) { fs::create_directory(b.file("bulletin.txt")); },
       "at line 3 with \"Path/File access error\""},
      {"a read-only bulletin",
       [](const Board& b) {
         b.write("bulletin.txt", "old\r\n");
         fs::permissions(b.file("bulletin.txt"), fs::perms::owner_read);
       },
       "at line 3 with \"Path/File access error\""},
      {"a read-only user file",
       [](const Board& b) { fs::permissions(b.file("data/userfile.dat"), fs::perms::owner_read); },
       "at line 2 with \"Path/File access error\""},
      {"a missing user file, created empty", removed("data/userfile.dat"), ""},
      {"a missing data directory", line(2, "nodata\\"), "at line 2 with \"Path not found\""},
      {"a number too large", line(8, "secsub 1e39"), "at line 8 with \"Overflow\""},
      {"a listing shorter than its heading",
       [](const Board& b) { b.write("data/subs.lst", "Subscribers\r\n"); },
       "at line 17 with \"Input past end of file\""},
      {"a board name too wide", line(1, std::string(71, 'W')),
       "at line 1 with \"Illegal function call\""},
      {"a script of LF lines",
       [](const Board& b) {
         std::string script = testing::readfile(b.file("corvane.dat"));
         for (size_t at; (at = script.find("\r\n")) != std::string::npos;) script.erase(at, 1);
         b.write("corvane.dat", script);
       },
       "at line 2 with \"Input past end of file\""},
      {"a mail list number with a point", line(20, "multimail 1.5 1234"),
       "at line 20 with \"Bad file name\""},
      {"a file-size limit under the bulletin",
       [](const Board&) {},
       "at line 9 with \"Disk full\"",
       {},
       "",
       "ulimit -f 2;"},
      {"a file-size limit under the bulletin, atomic",
       [](const Board&) {},
       "at line 9 with \"Disk full\"",
       {"--atomic"},
       "",
       "ulimit -f 2;"},
      // Existing files that the run writes one after the other, more than the
      // process may hold open at once: the check, like the run, holds a
      // descriptor only for each file open now.
      {"80 existing mail lists under a limit of 40 descriptors",
       eightylists,
       "",
       {},
       "",
       "ulimit -S -n 40 || exit 99;"},
      {"80 existing mail lists under a limit of 40 descriptors, atomic",
       eightylists,
       "",
       {"--atomic"},
       "",
       "ulimit -S -n 40 || exit 99;"},
      // Stops whose explanation has a hint, which the check gives too.
      {"a listing of LF lines",
       [](const Board& b) { b.write("data/subs.lst", "Subscribers\n====\na\nb\n"); },
       "at line 17 with \"Input past end of file\""},
      {"the script's name with its backslashes taken out by the shell",
       [](const Board&) {},
       "before its first line with \"Bad file name\"",
       {"C:VBBSCORVANE.DAT"}},
      {"a bbspath from C:'s root with CORVANE_DRIVE_C unset",
       line(2, "\\nowhere\\data\\"),
       "at line 2 with \"Path not found\"",
       {},
       "",
       "",
       {},
       false},
      // Standard input through a pipe: the check reads it once and gives the
      // check and then the run the same bytes.
      {"lines on standard input",
       line(21, "addfile KYBD:"),
       "",
       {},
       "",
       "",
       {},
       true,
       "hello\r\nworld\r\n"},
      {"a line of 34,000 bytes on standard input",
       line(21, "addfile KYBD:"),
       "at line 21 with \"Illegal function call\"",
       {},
       "",
       "",
       {},
       true,
       std::string(34000, 'x') + "\r\n"},
      {"more on standard input than a run reads, atomic",
       line(21, "addfile KYBD:"),
       "at line 21 with \"Illegal function call\"",
       {"--atomic"},
       "",
       "",
       {},
       true,
       [] {
         std::string lines;
         while (lines.size() < (size_t{3} << 20)) lines += "news\r\n";
         return lines;
       }()},
      {"the working directory a subdirectory",
       [](const Board& b) { fs::create_directory(b.file("sub")); },
       "at line 2 with \"Path not found\"",
       {"\\corvane.dat"},
       "sub"},
  };
}

TEST(Agreement, TheCheckForetellsTheRunOnEveryBoard) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Board real, checked, strict;
    for (const Board* board : {&real, &checked, &strict}) c.change(*board);
    testing::RunResult run =
        real.run(c.args, c.subdirectory, c.shellprefix, c.env, c.drivec, c.input);
    std::vector<std::string> checkargs = {"--check"}, strictargs = {"--strict"};
    checkargs.insert(checkargs.end(), c.args.begin(), c.args.end());
    strictargs.insert(strictargs.end(), c.args.begin(), c.args.end());
    testing::TreeSnapshot before = testing::snapshottree(checked.dir.path());
    testing::RunResult check =
        checked.run(checkargs, c.subdirectory, c.shellprefix, c.env, c.drivec, c.input);
    EXPECT_EQ(testing::snapshottree(checked.dir.path()), before) << "the check changed the tree";

    EXPECT_EQ(testing::stopofcheck(check), testing::stopofrun(run)) << check.out << "\n---\n"
                                                                    << run.out << run.err;
    EXPECT_EQ(testing::stopofrun(run), c.stop) << run.err;
    // At its stop the check gives every line the run explains it with, and
    // nothing after them.
    EXPECT_EQ(testing::placed(testing::explanationofcheck(check), checked.dir.path()),
              testing::placed(testing::explanationofrun(run), real.dir.path()))
        << check.out << "\n---\n"
        << run.err;
    bool found = check.status != 0;
    if (!c.input.empty()) {
      EXPECT_EQ(found, run.status != 0) << "the check did not read what it was given\n"
                                        << check.out;
    }
    EXPECT_EQ(check.status, found ? 1 : 0);
    if (run.status != 0) {
      EXPECT_TRUE(found) << check.out;
    }

    testing::TreeSnapshot strictbefore = testing::snapshottree(strict.dir.path());
    testing::RunResult strictrun =
        strict.run(strictargs, c.subdirectory, c.shellprefix, c.env, c.drivec, c.input);
    if (found) {
      EXPECT_EQ(strictrun.status, 1);
      EXPECT_EQ(strictrun.out, "") << "--strict ran after a finding";
      EXPECT_EQ(testing::snapshottree(strict.dir.path()), strictbefore);
    } else {
      EXPECT_EQ(strictrun.status, run.status);
      EXPECT_EQ(strictrun.out, run.out);
      EXPECT_EQ(testing::treecontents(testing::snapshottree(strict.dir.path())),
                testing::treecontents(testing::snapshottree(real.dir.path())));
    }
  }
}

// A file flagged append-only or immutable (chattr) refuses to be opened for
// writing, even by root: the check foretells the stop where the run meets
// it, and a file that is only read goes on as in the run.
TEST(Agreement, TheCheckForetellsWhatTheFileFlagsRefuse) {
  struct Case {
    std::string name;
    std::string file;  // below the board, made when missing
    std::string flag;  // for chattr
    std::string stop;
    std::vector<std::string> args = {};
  } cases[] = {
      {"an append-only bulletin", "bulletin.txt", "+a",
       "at line 3 with \"Path/File access error\""},
      {"an append-only bulletin, atomic",
       "bulletin.txt",
       "+a",
       "at line 3 with \"Path/File access error\"",
       {"--atomic"}},
      {"an immutable bulletin", "bulletin.txt", "+i", "at line 3 with \"Path/File access error\""},
      {"an append-only user file", "data/userfile.dat", "+a",
       "at line 2 with \"Path/File access error\""},
      {"an append-only mail list", "data/mm1.5", "+a",
       "at line 20 with \"Path/File access error\""},
      {"an append-only text, only read", "news.txt", "+a", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board real, checked;
    std::vector<std::string> flagged;
    struct Unflag {
      std::vector<std::string>& paths;
      ~Unflag() {
        for (const std::string& path : paths)
          testing::commandworks("chattr -a -i " + testing::quoted(path));
      }
    } unflag{flagged};
    for (const Board* board : {&real, &checked}) {
      std::string path = board->file(c.file);
      if (!fs::exists(path)) board->write(c.file, "the old file\r\n");
      if (!testing::commandworks("chattr " + c.flag + " " + testing::quoted(path)))
        GTEST_SKIP() << "chattr " << c.flag << " is refused here (needs CAP_LINUX_IMMUTABLE and a "
                     << "file system with the flag)";
      flagged.push_back(path);
    }
    testing::RunResult run = real.run(c.args, "", "", {});
    std::vector<std::string> checkargs = {"--check"};
    checkargs.insert(checkargs.end(), c.args.begin(), c.args.end());
    testing::RunResult check = checked.run(checkargs, "", "", {});
    EXPECT_EQ(testing::stopofrun(run), c.stop) << run.err;
    EXPECT_EQ(testing::stopofcheck(check), c.stop) << check.out;
  }
}

// In a sticky directory (as /tmp) a user may write another's file that
// lets it, but not delete it or rename over it: as the user nobody, with
// root's files that anyone may write, the check foretells the stop where the
// run meets it (statestat's deletion of its scratch file, --atomic's
// putting of the bulletin in place), and the entries that the rule lets go.
// Root of a user namespace that nobody made holds every capability there, but
// none reaches root's files, which its namespace does not map.
TEST(Agreement, TheCheckForetellsWhatAStickyDirectoryRefuses) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run corvane as the user nobody";
  if (!testing::commandworks("setpriv --reuid=65534 --regid=65534 --clear-groups true"))
    GTEST_SKIP() << "setpriv cannot change to the user nobody here";
  constexpr uid_t kNobody = 65534;
  struct Case {
    std::string name;
    std::string rootsfile;  // root's, mode 0666, "" for none
    std::vector<std::string> args;
    std::string stop;
    bool nobodysdirectory = false;  // the board's directory owned by nobody
    bool namespaceroot = false;     // nobody as root of a user namespace of its own
  } cases[] = {
      {"root's scratch file", "bbsdata.tmp", {}, "at line 6 with \"Path/File access error\""},
      {"root's scratch file, atomic",
       "bbsdata.tmp",
       {"--atomic"},
       "at line 6 with \"Path/File access error\""},
      {"root's bulletin, written in place", "bulletin.txt", {}, ""},
      {"root's bulletin, atomic",
       "bulletin.txt",
       {"--atomic"},
       "after its last line with \"Path/File access error\""},
      {"root's scratch file in nobody's directory", "bbsdata.tmp", {}, "", true},
      {"nobody's own files", "", {"--atomic"}, ""},
      {"root's scratch file, nobody as a namespace's root",
       "bbsdata.tmp",
       {},
       "at line 6 with \"Path/File access error\"",
       false,
       true},
  };
  bool namespaces = testing::commandworks(
      "setpriv --reuid=65534 --regid=65534 --clear-groups unshare -r true 2>/dev/null");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.namespaceroot && !namespaces) {
      std::cout << "skipped: " << c.name << ": unshare -r is refused to nobody here\n";
      continue;
    }
    Board real, checked;
    for (const Board* board : {&real, &checked}) {
      board->write("corvane.dat",
                   "Sticky Board\r\ndata\\\r\nbulletin.txt\r\nx\r\nnumusers\r\nstatestat\r\n");
      if (!c.rootsfile.empty()) board->write(c.rootsfile, "root's file\r\n");
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(board->dir.path()))
        fs::permissions(entry.path(), entry.is_directory() ? fs::perms::all : fs::perms(0666));
      fs::permissions(board->dir.path(), fs::perms::all | fs::perms::sticky_bit);
      if (c.nobodysdirectory) {
        ASSERT_EQ(::chown(board->dir.path().c_str(), kNobody, kNobody), 0);
      }
    }
    testing::RunOptions options;
    options.cwd = real.dir.path();
    options.env = {"CORVANE_DRIVE_C=" + real.dir.path()};
    options.unsetenv = {"NO87", "CORVANE_DRIVE_D"};
    options.wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    if (c.namespaceroot) options.wrapper.insert(options.wrapper.end(), {"unshare", "-r"});
    testing::RunResult run = testing::runcorvane(c.args, options);
    options.cwd = checked.dir.path();
    options.env = {"CORVANE_DRIVE_C=" + checked.dir.path()};
    std::vector<std::string> checkargs = {"--check"};
    checkargs.insert(checkargs.end(), c.args.begin(), c.args.end());
    testing::TreeSnapshot before = testing::snapshottree(checked.dir.path());
    testing::RunResult check = testing::runcorvane(checkargs, options);
    EXPECT_EQ(testing::snapshottree(checked.dir.path()), before) << "the check changed the tree";
    EXPECT_EQ(testing::stopofrun(run), c.stop) << run.err;
    EXPECT_EQ(testing::stopofcheck(check), c.stop) << check.out;
    EXPECT_EQ(testing::placed(testing::explanationofcheck(check), checked.dir.path()),
              testing::placed(testing::explanationofrun(run), real.dir.path()));
  }
}

// Under --atomic a run writes each file beside its target; the check tells
// every file as the plain check does all the same: a mail list that the run
// made at its first write exists at its second, whether or not it existed
// before the run. Both runs leave the same files.
TEST(Agreement, AnAtomicCheckTellsEachFileAsThePlainCheck) {
  for (bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "a mail list that exists" : "a mail list that a run makes");
    Board plain, atomic;
    for (const Board* board : {&plain, &atomic}) {
      if (existed) board->write("data/mm1.5", "the old list\r\n");
      board->setline(99, "multimail 5 1234");
    }
    testing::RunResult check = plain.run({"--check"}, "", "", {});
    testing::RunResult atomiccheck = atomic.run({"--check", "--atomic"}, "", "", {});
    auto lines = [](const std::string& out) {
      std::vector<std::string> all;
      for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        all.push_back(out.substr(at, end - at));
      return all;
    };
    EXPECT_EQ(testing::placed(lines(atomiccheck.out), atomic.dir.path()),
              testing::placed(lines(check.out), plain.dir.path()));
    std::string second = "list 5, address '1234': mail list 'data\\mm1.5': DOS path";
    size_t first = check.out.find(second);
    ASSERT_NE(first, std::string::npos) << check.out;
    size_t again = check.out.find(second, first + 1);
    ASSERT_NE(again, std::string::npos) << check.out;
    EXPECT_EQ(check.out.substr(check.out.find(": exists", again), 24), ": exists, can be written")
        << check.out;
    testing::RunResult run = plain.run({}, "", "", {});
    testing::RunResult atomicrun = atomic.run({"--atomic"}, "", "", {});
    EXPECT_EQ(atomicrun.status, run.status) << atomicrun.err;
    EXPECT_EQ(testing::treecontents(testing::snapshottree(atomic.dir.path())),
              testing::treecontents(testing::snapshottree(plain.dir.path())));
  }
}

// The check is made where the run is made: after the -C directories.
TEST(Agreement, TheCheckFollowsTheDirectoryOption) {
  Board board;
  testing::RunOptions options;
  // The board is not here, so the check can find the script only if it changes to the -C directory
  // first.
  options.cwd = "/";
  // With CORVANE_DRIVE_C unset, drive C is the root directory, which puts the board's directory on
  // a drive without any mapping.
  options.unsetenv = {"NO87", "CORVANE_DRIVE_C", "CORVANE_DRIVE_D"};
  testing::RunResult check = testing::runcorvane({"--check", "-C", board.dir.path()}, options);
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_TRUE(
      check.out.ends_with("nothing found; a run would write the bulletin and end normally\n"))
      << check.out;
}

}  // namespace
}  // namespace corvane

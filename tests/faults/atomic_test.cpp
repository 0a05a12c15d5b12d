// --atomic: the bulletin and the mail lists are written under temporary names
// and put in place only when the run ends well. A failing run (a missing
// listing, a full file system) leaves every old file as it was and no
// temporary file behind; a good one writes the bytes of a run without the
// option, keeps each target's mode and owner, replaces the file a symbolic
// link leads to, and a reader never meets a half-written page.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "faults/faultboard.h"
#include "support/creationwindow.h"
#include "support/namespaces.h"

namespace corvane::testing {
namespace {

constexpr const char* kOldList = "the old mail list\r\n";

struct stat statof(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

class Atomic : public FaultBoard {
 protected:
  // The names of the board's directory before the run, to tell that the run
  // leaves nothing of its own there.
  std::set<std::string> before() const { return directorynames(temp.path()); }
};

TEST_F(Atomic, FailingRunLeavesEveryOldFileAndNoTemporaryFile) {
  script("bulletin.txt", {"numusers", "multimail 1 1234", "multimail 2 99", "addfile missing.txt"});
  write("bulletin.txt", kOldBulletin);
  write("mm1.1", kOldList);
  std::set<std::string> names = before();
  RunResult atomic = run({}, {"--atomic"});
  expectfailure(atomic, "File not found");
  EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
  EXPECT_EQ(read("mm1.1"), kOldList);
  EXPECT_FALSE(exists("mm1.2"));  // a list that was not there is not there
  EXPECT_EQ(directorynames(temp.path()), names);

  RunResult plain = run();
  EXPECT_EQ(atomic.out, plain.out);  // the report and the console as always
  EXPECT_EQ(atomic.status, plain.status);
}

TEST_F(Atomic, FullFileSystemLeavesTheOldFiles) {
  REQUIRE_PRIVATE_MOUNTS();
  makedirectory("disk");
  makedirectory("old");
  write("old/bulletin.txt", kOldBulletin);
  write("old/mm1.1", kOldList);
  write("old/userfile.dat", read("userfile.dat"));
  script("disk\\bulletin.txt", {"numusers", "multimail 1 1234", "numusers"}, "disk\\");
  const std::string disk = quoted(host("disk"));
  const std::string setup = mounttmpfs(host("disk"), "size=64k") + " && cp " + quoted(host("old")) +
                            "/* " + disk + " && " + fillup(host("disk"));
  const std::string afterwards = "cp " + disk + "/bulletin.txt " + disk + "/mm1.1 " +
                                 quoted(temp.path()) + "; ls -A " + disk + " > " +
                                 quoted(host("disk.txt"));
  RunResult result = runprivate(setup, afterwards, "", {"--atomic"});
  ASSERT_NE(result.status, 99) << result.err;
  expectfailure(result, "Disk full");
  EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
  EXPECT_EQ(read("mm1.1"), kOldList);
  EXPECT_EQ(read("disk.txt"), "bulletin.txt\nfill\nmm1.1\nuserfile.dat\n");
}

TEST_F(Atomic, GoodRunWritesTheBytesOfARunWithoutIt) {
  // A list written earlier in the run is read back by a later command.
  const std::vector<std::string> commands = {"numusers",         "statestat",
                                             "multimail 1 1234", "addfile list.txt",
                                             "addfile mm1.1",    "multimail 1 55"};
  script("bulletin.txt", commands);
  write("bulletin.txt", kOldBulletin);
  write("mm1.1", kOldList);
  std::set<std::string> names = before();
  RunResult plain = run();
  expectsuccess(plain);
  const std::string bulletin = read("bulletin.txt");
  const std::string list = read("mm1.1");
  write("bulletin.txt", kOldBulletin);
  write("mm1.1", kOldList);
  RunResult atomic = run({}, {"--atomic"});
  EXPECT_EQ(atomic.status, 0) << atomic.out << atomic.err;
  EXPECT_EQ(atomic.out, plain.out);
  EXPECT_EQ(atomic.err, "");
  EXPECT_EQ(read("bulletin.txt"), bulletin);
  EXPECT_EQ(read("mm1.1"), list);
  EXPECT_EQ(directorynames(temp.path()), names);
}

TEST_F(Atomic, ReplacedFileKeepsModeAndOwnerAndALinkStaysALink) {
  if (::geteuid() != 0) GTEST_SKIP() << "changing a file's owner needs root";
  makedirectory("real");
  write("real/page.txt", kOldBulletin);
  ASSERT_EQ(::symlink("real/page.txt", host("bulletin.txt").c_str()), 0);
  ASSERT_EQ(::chmod(host("real/page.txt").c_str(), 0640), 0);
  ASSERT_EQ(::chown(host("real/page.txt").c_str(), 65534, 65534), 0);
  write("mm1.1", kOldList);
  ASSERT_EQ(::chmod(host("mm1.1").c_str(), 0600), 0);
  script("bulletin.txt", {"numusers", "multimail 1 1234"});
  const ino_t oldinode = statof(host("real/page.txt")).st_ino;

  RunResult result = run({}, {"--atomic"});
  expectsuccess(result);
  struct stat link {};
  ASSERT_EQ(::lstat(host("bulletin.txt").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_EQ(read("real/page.txt"), goodbulletin());
  struct stat page = statof(host("real/page.txt"));
  EXPECT_NE(page.st_ino, oldinode);  // replaced, not rewritten
  EXPECT_EQ(page.st_mode & 07777, 0640u);
  EXPECT_EQ(page.st_uid, 65534u);
  EXPECT_EQ(page.st_gid, 65534u);
  EXPECT_EQ(statof(host("mm1.1")).st_mode & 07777, 0600u);
  EXPECT_EQ(directorynames(host("real")), std::set<std::string>{"page.txt"});
}

// A temporary file for a target that exists is its owner's alone until it
// has the target's owner and mode: another user who tries to open it in that
// window, held open a second by strace before the change of owner, is
// refused. ReplacedFileKeepsModeAndOwnerAndALinkStaysALink shows the final
// owner and mode.
TEST_F(Atomic, NoOtherUserOpensATemporaryFileBeforeItHasItsMode) {
  if (std::string why = creationwindowunavailable(); !why.empty()) GTEST_SKIP() << why;
  if (::geteuid() != 0) GTEST_SKIP() << "giving the file the target's owner needs root";
  ASSERT_EQ(::chmod(temp.path().c_str(), 0755), 0);
  write("bulletin.txt", kOldBulletin);
  ASSERT_EQ(::chmod(host("bulletin.txt").c_str(), 0600), 0);
  script("bulletin.txt", {"numusers"});
  CreationWindow window("fchown", temp.path(), "corvane-");
  RunResult result = run(window.around({}), {"--atomic"});
  expectsuccess(result);
  EXPECT_EQ(window.seen(), "refused");
  EXPECT_EQ(read("bulletin.txt"), goodbulletin());
  EXPECT_EQ(statof(host("bulletin.txt")).st_mode & 07777, 0600u);
  EXPECT_EQ(statof(host("bulletin.txt")).st_uid, 0u);

  // A file that is new has the mode a new file gets, from the start.
  script("bulletin.txt", {"numusers", "multimail 2 99"});
  RunOptions masked;
  masked.shellprefix = "umask 027;";
  expectsuccess(run(masked, {"--atomic"}));
  EXPECT_EQ(statof(host("mm1.2")).st_mode & 07777, 0640u);
}

// The target is checked as an opening for writing checks it, with the same
// reports, before anything is made beside it.
TEST_F(Atomic, TargetRulesAreThoseOfAPlainRun) {
  struct Case {
    const char* what;
    std::string bulletin;
    bool readonly;
    const char* report;
  };
  const Case cases[] = {
      {"the script named as the bulletin", "corvane.dat", false, "File already open"},
      {"a read-only bulletin", "bulletin.txt", true, "Path/File access error"},
      {"a read-only bulletin with a second name", "linked.txt", true, "Path/File access error"},
      {"a directory", "list", false, "Path/File access error"},
  };
  makedirectory("list");
  write("linked.txt", kOldBulletin);
  ASSERT_EQ(::link(host("linked.txt").c_str(), host("second.txt").c_str()), 0);
  ASSERT_EQ(::chmod(host("linked.txt").c_str(), 0444), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script(c.bulletin, {"numusers"});
    write("bulletin.txt", kOldBulletin);
    ::chmod(host("bulletin.txt").c_str(), c.readonly ? 0444 : 0644);
    const std::string scripttext = read("corvane.dat");
    std::set<std::string> names = before();
    RunResult atomic = run({}, {"--atomic"});
    expectfailure(atomic, c.report);
    RunResult plain = run();
    EXPECT_EQ(atomic.out, plain.out);
    EXPECT_EQ(atomic.err, plain.err);  // no word of other names: nothing was replaced
    EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
    EXPECT_EQ(read("linked.txt"), kOldBulletin);
    EXPECT_EQ(read("second.txt"), kOldBulletin);
    EXPECT_EQ(read("corvane.dat"), scripttext);
    EXPECT_EQ(directorynames(temp.path()), names);
  }
}

// A symbolic link whose target is missing, as the bulletin: --atomic refuses
// it as a run without the option does, and the link stays a link.
TEST_F(Atomic, DanglingLinkIsRefusedAsAPlainRunRefusesIt) {
  makedirectory("www");
  ASSERT_EQ(::symlink("www/bulletin.txt", host("bul.txt").c_str()), 0);
  script("bul.txt", {"numusers"});
  std::set<std::string> names = before();
  RunResult plain = run();
  EXPECT_EQ(plain.status, 1) << plain.out;
  RunResult atomic = run({}, {"--atomic"});
  EXPECT_EQ(atomic.status, plain.status);
  EXPECT_EQ(atomic.out, plain.out);
  EXPECT_EQ(atomic.err, plain.err);
  struct stat link {};
  ASSERT_EQ(::lstat(host("bul.txt").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_FALSE(exists("www/bulletin.txt"));
  EXPECT_EQ(directorynames(temp.path()), names);
  EXPECT_EQ(directorynames(host("www")), std::set<std::string>{});
}

// A mail list that existed before the run, rewritten in it and read back by
// another name of its file (a symbolic link, a hard link): the page shows the
// new list, as a run without the option shows it.
TEST_F(Atomic, RewrittenFileIsReadBackByAnotherNameAsTheNewList) {
  for (bool symbolic : {true, false}) {
    SCOPED_TRACE(symbolic ? "a symbolic link" : "a hard link");
    std::remove(host("mail.txt").c_str());
    write("mm1.1", kOldList);
    ASSERT_EQ(symbolic ? ::symlink("mm1.1", host("mail.txt").c_str())
                       : ::link(host("mm1.1").c_str(), host("mail.txt").c_str()),
              0);
    script("bulletin.txt", {"multimail 1 1234", "addfile mail.txt"});
    RunResult plain = run();
    expectsuccess(plain);
    const std::string page = read("bulletin.txt");
    EXPECT_NE(page.find("All Users"), std::string::npos);
    EXPECT_EQ(page.find("the old mail list"), std::string::npos);
    write("mm1.1", kOldList);
    RunResult atomic = run({}, {"--atomic"});
    EXPECT_EQ(atomic.status, 0) << atomic.out << atomic.err;
    EXPECT_EQ(read("bulletin.txt"), page);
  }
}

// A signal that ends the run midway takes the temporary files with it: the
// run waits on standard input (a FIFO whose writer never writes) while its
// bulletin's temporary file exists, and is ended there.
TEST_F(Atomic, EndingSignalRemovesTheTemporaryFiles) {
  script("bulletin.txt", {"numusers", "multimail 1 1234", "addfile KYBD:"});
  write("bulletin.txt", kOldBulletin);
  write("mm1.1", kOldList);
  std::set<std::string> names = before();
  names.insert("stdin.fifo");
  RunOptions options;
  options.shellprefix =
      "mkfifo stdin.fifo || exit 99;"
      "( exec 3>stdin.fifo; until ls -a | grep -q corvane-; do sleep 0.02; done;"
      "  kill -TERM $$; sleep 1 ) >/dev/null 2>&1 & exec <stdin.fifo;";
  RunResult result = run(options, {"--atomic"});
  ASSERT_NE(result.status, 99) << "no FIFO could be made";
  EXPECT_EQ(result.status, 128 + SIGTERM) << result.out << result.err;
  EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
  EXPECT_EQ(read("mm1.1"), kOldList);
  EXPECT_EQ(directorynames(temp.path()), names);
}

// The run holds no handle of a written file's directory, and finds it again
// by its path at the end: when that path leads to another directory by
// then (the data directory moved away and another made in its place while
// the run waits on standard input), nothing is put in place, and the
// temporary file that stays in the moved directory is told.
TEST_F(Atomic, DirectoryMovedDuringTheRunPutsNothingInPlace) {
  makedirectory("data");
  write("data/userfile.dat", read("userfile.dat"));
  write("data/mm1.1", kOldList);
  write("bulletin.txt", kOldBulletin);
  script("bulletin.txt", {"numusers", "multimail 1 1234", "addfile KYBD:"}, "data\\");
  RunOptions options;
  options.shellprefix =
      "mkfifo stdin.fifo || exit 99;"
      "( exec 3>stdin.fifo; until ls -a data | grep -q mm1.1.corvane-; do sleep 0.02; done;"
      "  mv data moved && mkdir data ) >/dev/null 2>&1 & exec <stdin.fifo;";
  RunResult result = run(options, {"--atomic"});
  ASSERT_NE(result.status, 99) << "no FIFO could be made";
  expectfailure(result, "Path/File access error");
  EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
  EXPECT_EQ(read("moved/mm1.1"), kOldList);
  EXPECT_EQ(directorynames(host("data")), std::set<std::string>{});
  for (const std::string& name : directorynames(host("moved"))) {
    if (name.find(".corvane-") == std::string::npos) continue;
    EXPECT_NE(result.err.find(name), std::string::npos) << result.err;
  }
}

// A run killed outright (SIGKILL, as a power cut would end it) leaves its
// temporary files; the next run that holds their directory removes them and
// says so, reaching the directory by another drive and another spelling. A
// file with the number of a live process is no dead run's and stays.
TEST_F(Atomic, NextRunRemovesWhatAKilledRunLeft) {
  script("bulletin.txt", {"numusers", "multimail 1 1234", "addfile KYBD:"});
  write("bulletin.txt", kOldBulletin);
  write("mm1.1", kOldList);
  std::set<std::string> names = before();
  RunOptions options;
  options.shellprefix =
      "mkfifo stdin.fifo || exit 99;"
      "( exec 3>stdin.fifo; until ls -a | grep -q mm1.1.corvane-; do sleep 0.02; done;"
      "  kill -KILL $$; sleep 1 ) >/dev/null 2>&1 & exec <stdin.fifo;";
  RunResult killed = run(options, {"--atomic"});
  ASSERT_NE(killed.status, 99) << "no FIFO could be made";
  EXPECT_EQ(killed.status, 128 + SIGKILL) << killed.out << killed.err;
  std::remove(host("stdin.fifo").c_str());
  std::set<std::string> left = before();
  for (const std::string& name : names) left.erase(name);
  ASSERT_EQ(left.size(), 2u) << "the killed run left its two temporary files";
  const std::string live = ".bulletin.txt.corvane-" + std::to_string(::getpid()) + "-0";
  write(live, "a live process's");

  makedirectory("elsewhere");
  ASSERT_EQ(::symlink(temp.path().c_str(), host("elsewhere/board").c_str()), 0);
  write("elsewhere/corvane.dat",
        std::string(kBoardName) + "\r\nD:\\\r\nd:\\BULLETIN.TXT\r\n(unused)\r\nnumusers\r\n");
  RunOptions fromelsewhere;
  fromelsewhere.cwd = host("elsewhere");
  fromelsewhere.env = {"CORVANE_DRIVE_D=" + host("elsewhere/board")};
  RunResult next = run(fromelsewhere, {"--atomic"});
  expectsuccess(next);
  for (const std::string& name : left) {
    EXPECT_FALSE(exists(name)) << name;
    EXPECT_NE(next.err.find("removed " + host("") + name), std::string::npos) << next.err;
  }
  EXPECT_TRUE(exists(live));
  EXPECT_EQ(read("mm1.1"), kOldList);
}

// A mail list new to the run, read back by the same run through another
// drive mapped to its directory, is the new list, as without --atomic.
TEST_F(Atomic, NewFileIsReadBackByAnotherDriveAndSpelling) {
  makedirectory("data");
  ASSERT_EQ(::symlink(host("data").c_str(), host("data-by-link").c_str()), 0);
  write("data/userfile.dat", read("userfile.dat"));
  script("bulletin.txt", {"multimail 5 1234", "addfile D:\\MM1.5"}, "C:\\DATA\\");
  RunOptions drived;
  drived.env = {"CORVANE_DRIVE_D=" + host("data-by-link")};
  RunResult plain = run(drived);
  expectsuccess(plain);
  const std::string page = read("bulletin.txt");
  std::remove(host("data/mm1.5").c_str());
  RunResult atomic = run(drived, {"--atomic"});
  expectsuccess(atomic);
  EXPECT_EQ(read("bulletin.txt"), page);
  EXPECT_NE(page.find("All Users"), std::string::npos);
}

// Symbolic links to what the run makes or deletes: a name that leads, through
// one link or several (by a relative or an absolute text, through a linked
// directory), to a list the run has written reads it, and one that leads to
// the scratch file the census has deleted finds nothing. --atomic stops where
// a run without it stops, says what it says, and leaves the same files.
TEST_F(Atomic, LinksToWhatTheRunMakesOrDeletesLeadWhereAPlainRunsDo) {
  struct LinkCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // name, the link's text
    std::vector<std::string> commands;
  };
  const std::string absolute = host("data/mm1.5");
  const std::vector<LinkCase> cases = {
      {"a link to a new list",
       {{"mail.txt", "data/mm1.5"}},
       {"multimail 5 1234", "addfile mail.txt"}},
      {"a chain of links, through a linked directory",
       {{"mail.txt", "hop.txt"}, {"hop.txt", "lists/mm1.5"}, {"lists", "data"}},
       {"multimail 5 1234", "addfile mail.txt"}},
      {"an absolute link", {{"mail.txt", absolute}}, {"multimail 5 1234", "addfile mail.txt"}},
      {"a link read before the list is made",
       {{"mail.txt", "data/mm1.5"}},
       {"numusers", "addfile mail.txt", "multimail 5 1234"}},
      {"a link to the deleted scratch file",
       {{"x.txt", "bbsdata.tmp"}},
       {"numusers", "statestat", "addfile x.txt"}},
  };
  makedirectory("data");
  write("data/userfile.dat", read("userfile.dat"));
  for (const LinkCase& linkcase : cases) {
    SCOPED_TRACE(linkcase.what);
    for (const auto& [name, text] : linkcase.links) {
      std::remove(host(name).c_str());
      ASSERT_EQ(::symlink(text.c_str(), host(name).c_str()), 0) << name;
    }
    script("bulletin.txt", linkcase.commands, "data\\");
    struct Outcome {
      RunResult result;
      std::string bulletin, list;
      std::set<std::string> board, data;
    };
    auto outcome = [&](const std::vector<std::string>& args) {
      write("bulletin.txt", kOldBulletin);
      std::remove(host("data/mm1.5").c_str());
      Outcome seen{run({}, args), read("bulletin.txt"), "", before(), directorynames(host("data"))};
      if (exists("data/mm1.5")) seen.list = read("data/mm1.5");
      return seen;
    };
    Outcome plain = outcome({});
    Outcome atomic = outcome({"--atomic"});
    EXPECT_EQ(atomic.result.status, plain.result.status) << atomic.result.err;
    EXPECT_EQ(atomic.result.out, plain.result.out);
    EXPECT_EQ(atomic.result.err, plain.result.err);
    EXPECT_EQ(atomic.list, plain.list);
    EXPECT_EQ(atomic.board, plain.board);
    EXPECT_EQ(atomic.data, plain.data);
    // A failed run leaves a page cut short, --atomic the old one.
    EXPECT_EQ(atomic.bulletin, plain.result.status == 0 ? plain.bulletin : kOldBulletin);
    for (const auto& link : linkcase.links) std::remove(host(link.first).c_str());
  }
}

// The descriptors the run holds: --atomic keeps none for the files it has
// written, so with 80 mail lists that existed (half of them links, each
// into a directory of its own) and a limit of 40 open files, it ends as a
// run without it does, with the same files, and holds none while it puts
// them in place.
TEST_F(Atomic, ManyFilesUnderALowDescriptorLimitEndAsAPlainRun) {
  constexpr int kLists = 80;
  std::vector<std::string> commands = {"numusers"};
  for (int list = 1; list <= kLists; ++list) {
    const std::string name = "mm1." + std::to_string(list);
    commands.push_back("multimail " + std::to_string(list) + " 1234");
    if (list <= kLists / 2) continue;
    makedirectory("real" + std::to_string(list));
    ASSERT_EQ(::symlink(("real" + std::to_string(list) + "/list").c_str(), host(name).c_str()), 0);
  }
  script("bulletin.txt", commands);
  auto oldfiles = [&] {
    write("bulletin.txt", kOldBulletin);
    for (int list = 1; list <= kLists; ++list) write("mm1." + std::to_string(list), kOldList);
  };
  RunOptions limited;
  limited.shellprefix = "ulimit -S -n 40 || exit 99;";
  oldfiles();
  RunResult plain = run(limited);
  ASSERT_NE(plain.status, 99) << "the shell refused ulimit -n";
  expectsuccess(plain);
  std::vector<std::string> written;
  for (int list = 1; list <= kLists; ++list) written.push_back(read("mm1." + std::to_string(list)));
  const std::string bulletin = read("bulletin.txt");
  std::set<std::string> names = before();

  oldfiles();
  RunResult atomic = run(limited, {"--atomic"});
  EXPECT_EQ(atomic.status, 0) << atomic.out << atomic.err;
  EXPECT_EQ(atomic.out, plain.out);
  EXPECT_EQ(atomic.err, plain.err);
  EXPECT_EQ(read("bulletin.txt"), bulletin);
  for (int list = 1; list <= kLists; ++list)
    EXPECT_EQ(read("mm1." + std::to_string(list)), written[list - 1]) << list;
  EXPECT_EQ(before(), names);
  for (int list = kLists / 2 + 1; list <= kLists; ++list)
    EXPECT_EQ(directorynames(host("real" + std::to_string(list))), std::set<std::string>{"list"});
}

// A bulletin with a second name (a hard link) is replaced by a new file:
// the other name keeps the old page, and the run says so.
TEST_F(Atomic, ReplacingAFileWithAnotherNameWarns) {
  script("bulletin.txt", {"numusers"});
  write("bulletin.txt", kOldBulletin);
  ASSERT_EQ(::link(host("bulletin.txt").c_str(), host("other.txt").c_str()), 0);
  RunResult atomic = run({}, {"--atomic"});
  expectsuccess(atomic);
  EXPECT_EQ(atomic.err, "corvane: corvane.dat:3: warning: [hard-links] " + host("bulletin.txt") +
                            " has another name (a hard link); --atomic puts a new file in its "
                            "place, and the other names keep the old one\n");
  EXPECT_EQ(read("other.txt"), kOldBulletin);
  EXPECT_EQ(read("bulletin.txt"), goodbulletin());
  ASSERT_EQ(::link(host("bulletin.txt").c_str(), host("third.txt").c_str()), 0);
  RunResult plain = run();
  EXPECT_EQ(plain.err, "");  // written in place: every name has the new page
  EXPECT_EQ(read("third.txt"), goodbulletin());
}

// Under --atomic a bulletin is first written beside its target: a directory
// the run may not write into is the temporary file's failure, named so, and
// the check foretells it.
TEST_F(Atomic, UnwritableDirectoryIsTheTemporaryFilesFailure) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run corvane as the user nobody";
  if (!commandworks("setpriv --reuid=65534 --regid=65534 --clear-groups true"))
    GTEST_SKIP() << "setpriv cannot change to the user nobody here";
  makedirectory("closed");
  write("closed/bulletin.txt", kOldBulletin);
  ASSERT_EQ(::chmod(host("closed/bulletin.txt").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(host("closed").c_str(), 0555), 0);
  ASSERT_EQ(::chmod(temp.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(host("userfile.dat").c_str(), 0666), 0);
  script("closed\\bulletin.txt", {"numusers"});
  RunOptions asnobody;
  asnobody.wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  RunResult result = run(asnobody, {"--atomic"});
  expectfailure(result, "Path/File access error");
  EXPECT_NE(result.err.find("-> " + host("closed/.bulletin.txt.corvane-")), std::string::npos)
      << result.err;
  EXPECT_EQ(read("closed/bulletin.txt"), kOldBulletin);
  RunResult check = run(asnobody, {"--atomic", "--check"});
  EXPECT_NE(check.out.find("a run would stop at line 3 with \"Path/File access error\""),
            std::string::npos)
      << check.out;
  RunResult plain = run(asnobody);  // written in place, the directory is not needed
  expectsuccess(plain);
}

// A caller's reader polls the bulletin all through a long run: every read is
// the whole old page or the whole new one.
TEST_F(Atomic, ReaderSeesTheWholeOldPageOrTheWholeNewOne) {
  script("bulletin.txt", std::vector<std::string>(40000, "blank"));
  const std::string newpage = goodbulletin();
  write("bulletin.txt", kOldBulletin);
  std::atomic<bool> ended{false};
  RunResult result;
  std::thread runner([&] {
    result = run({}, {"--atomic"});
    ended = true;
  });
  int reads = 0, torn = 0, sawnew = 0;
  while (!ended) {
    std::string page = read("bulletin.txt");
    ++reads;
    if (page == newpage) ++sawnew;
    else if (page != kOldBulletin) ++torn;
  }
  runner.join();
  expectsuccess(result);
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_GT(reads, 10);
  EXPECT_EQ(read("bulletin.txt"), newpage);
}

}  // namespace
}  // namespace corvane::testing

// The publishing of --atomic's files over the in-memory file system: the
// order of its calls, all or nothing across files and directories, the undo
// after a failure at each step and after a signal, the old files kept under
// second names and let go.
#include "io/publish.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "io/fatal.h"
#include "io/temporaryname.h"
#include "support/fatalcheck.h"
#include "support/faults.h"
#include "support/memoryfs.h"

namespace corvane {
namespace {

using testing::Call;
using testing::MemoryFileSystem;
using Calls = std::vector<std::string>;

constexpr long kPid = MemoryFileSystem::kProcessId;

// Three files in two directories: a bulletin that exists, a new file beside
// it, and a mail list that exists in a directory below. Each is written
// under its temporary name, closed and synced already.
class Publish : public ::testing::Test {
 protected:
  Publish() {
    fs.makedirectory("/b");
    fs.makedirectory("/b/data");
    fs.makefile("/b/bul.txt", "old bulletin");
    fs.makefile("/b/data/mm1.5", "old list");
    pend("/b", "bul.txt", "new bulletin");
    pend("/b", "new.txt", "new file");
    pend("/b/data", "mm1.5", "new list");
    fs.forgetcalls();
  }

  void pend(const std::string& directory, const std::string& target, const std::string& bytes) {
    PendingFile file;
    file.existed = fs.exists(directory + "/" + target);
    file.hostdirectory = directory;
    file.target = target;
    file.temporary = temporaryname(target, kPid, 0);
    file.dospath = "C:\\" + target;
    fs.makefile(directory + "/" + file.temporary, bytes);
    file.place = keyof(fs.info(directory));
    file.stands = keyof(fs.info(directory + "/" + (file.existed ? target : file.temporary)));
    files.push_back(file);
  }

  // What each target holds now ("-" when missing).
  Calls targets() const {
    Calls held;
    for (const char* path : {"/b/bul.txt", "/b/new.txt", "/b/data/mm1.5"})
      held.push_back(fs.exists(path) ? fs.contents(path) : "-");
    return held;
  }

  // The names beside the targets that are the run's own.
  Calls ownnames() const {
    Calls names;
    for (const char* directory : {"/b", "/b/data"})
      for (const std::string& name : fs.names(directory))
        if (parsetemporaryname(name)) names.push_back(name);
    return names;
  }

  int publishover(host::Host& host) {
    return testing::fatalnumber([&] { publish(host.files, host.surroundings, files, left); });
  }

  MemoryFileSystem fs;
  std::vector<PendingFile> files;
  std::vector<LeftFile> left;
};

const Calls kOld = {"old bulletin", "-", "old list"};
const Calls kNew = {"new bulletin", "new file", "new list"};

// Old files kept under second names (from the last file back), the renames
// (a directory's files side by side), each directory synced once, the
// second names let go: all while signals are held.
TEST_F(Publish, KeepsRenamesSyncsThenLetsGoInOrder) {
  ASSERT_EQ(publishover(fs.host()), 0);
  EXPECT_EQ(targets(), kNew);
  EXPECT_EQ(fs.calls({"hold", "link", "rename", "syncdirectory", "unlink"}),
            (Calls{"hold on", "link /b/data/mm1.5 /b/data/.mm1.5.corvane-4242-0.old",
                   "link /b/bul.txt /b/.bul.txt.corvane-4242-0.old",
                   "rename /b/.bul.txt.corvane-4242-0 /b/bul.txt",
                   "rename /b/.new.txt.corvane-4242-0 /b/new.txt",
                   "rename /b/data/.mm1.5.corvane-4242-0 /b/data/mm1.5", "syncdirectory /b/data",
                   "syncdirectory /b", "unlink /b/.bul.txt.corvane-4242-0.old",
                   "unlink /b/data/.mm1.5.corvane-4242-0.old", "hold off"}));
  EXPECT_TRUE(ownnames().empty());
  EXPECT_TRUE(left.empty());
  EXPECT_EQ(fs.openhandles(), 0u);
}

// A failure at any step before the last puts every target back as it was,
// the old files' second names gone and what remains of the temporary files
// (a new target's, renamed back) left to the caller; the run stops with the
// failure's number.
TEST_F(Publish, FailureAtEachStepPutsEveryTargetBack) {
  struct Case {
    const char* step;
    Call call;
    int skip;
    int error;
    int number;
  } cases[] = {
      {"the first old file kept", Call::link, 0, ENOSPC, kDiskFull},
      {"the second old file kept", Call::link, 1, EIO, kDeviceIOError},
      {"the first rename", Call::rename, 0, EIO, kDeviceIOError},
      {"the second rename", Call::rename, 1, EIO, kDeviceIOError},
      {"the last rename, in the other directory", Call::rename, 2, EIO, kDeviceIOError},
      {"the first directory's sync", Call::sync, 0, EIO, kDeviceIOError},
      {"the last directory's sync", Call::sync, 1, EIO, kDeviceIOError},
      {"a directory opened again", Call::open, 3, EIO, kDeviceIOError},
      {"a directory opened again, no handle free", Call::open, 3, EMFILE, kTooManyFiles},
      {"a directory opened again, none free in the system", Call::open, 3, ENFILE, kTooManyFiles},
      {"a directory gone when opened again", Call::open, 3, ENOENT, kPathFileAccessError},
      {"a directory opened for its sync, no handle free", Call::sync, 0, EMFILE, kTooManyFiles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    MemoryFileSystem before = fs;
    int number = 0;
    {
      testing::InjectedFault fault(fs.host(), c.call, c.error, c.skip, 1);
      number = publishover(fault.host());
      EXPECT_EQ(fault.failures(), 1);
    }
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(targets(), kOld);
    for (const std::string& name : ownnames())
      EXPECT_EQ(parsetemporaryname(name)->kind, TemporaryKind::written) << name;
    EXPECT_TRUE(fs.exists("/b/.new.txt.corvane-4242-0"));
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(fs.calls({"hold"}), (Calls{"hold on", "hold off"}));
    EXPECT_EQ(fs.openhandles(), 0u);
    fs = before;
  }
}

// The undo after a rename that failed midway: what was renamed goes back,
// the kept old file over the new one and a new target to its temporary name,
// then the directories are synced, before signals are let through.
TEST_F(Publish, UndoRenamesBackThenSyncs) {
  {
    testing::InjectedFault fault(fs.host(), Call::rename, EIO, 2, 1);
    EXPECT_EQ(publishover(fault.host()), kDeviceIOError);
  }
  Calls after = fs.calls({"rename", "syncdirectory", "unlink", "hold"});
  Calls undo(after.begin() + 3, after.end());
  EXPECT_EQ(undo, (Calls{"rename /b/.bul.txt.corvane-4242-0.old /b/bul.txt",
                         "rename /b/new.txt /b/.new.txt.corvane-4242-0",
                         "unlink /b/data/.mm1.5.corvane-4242-0.old", "syncdirectory /b/data",
                         "syncdirectory /b", "hold off"}));
}

// A signal to end the process that comes while the files are put in place:
// every target goes back, and the directories are synced, before it is let
// through and ends the process.
TEST_F(Publish, SignalMeanwhileUndoesBeforeItIsLetThrough) {
  fs.signalwhileheld();
  EXPECT_THROW(publish(fs.host().files, fs.host().surroundings, files, left),
               testing::EndedBySignal);
  EXPECT_EQ(targets(), kOld);
  Calls order = fs.calls({"hold", "signal", "rename", "syncdirectory"});
  EXPECT_EQ(Calls(order.begin() + 4, order.end()),
            (Calls{"syncdirectory /b/data", "syncdirectory /b",
                   "rename /b/.bul.txt.corvane-4242-0.old /b/bul.txt",
                   "rename /b/new.txt /b/.new.txt.corvane-4242-0",
                   "rename /b/data/.mm1.5.corvane-4242-0.old /b/data/mm1.5",
                   "syncdirectory /b/data", "syncdirectory /b", "hold off", "signal delivered"}));
}

// A signal let through that does not end the process: the temporary files
// are used up, so nothing is tried again; every target stays as it was and
// the run stops as interrupted.
TEST_F(Publish, SignalThatDoesNotEndTheRunStopsIt) {
  fs.signalwhileheld(false);
  EXPECT_EQ(publishover(fs.host()), kPathFileAccessError);
  EXPECT_EQ(targets(), kOld);
  Calls after = fs.calls({"hold", "signal", "rename"});
  EXPECT_EQ(Calls(after.end() - 2, after.end()), (Calls{"hold off", "signal delivered"}));
  EXPECT_EQ(fs.calls({"hold"}), (Calls{"hold on", "hold off"}));
  EXPECT_EQ(fs.openhandles(), 0u);
}

// Where an old file cannot get a second name (FAT), it is replaced without
// a way back, after every file that can be put back: a failure before it
// leaves it as it was.
TEST_F(Publish, FileWithoutWayBackGoesLast) {
  files.erase(files.begin() + 2);  // the bulletin, and the new file beside it
  MemoryFileSystem before = fs;
  {
    testing::InjectedFault nolinks(fs.host(), Call::link, EPERM);
    ASSERT_EQ(publishover(nolinks.host()), 0);
  }
  EXPECT_EQ(fs.calls({"rename"}), (Calls{"rename /b/.new.txt.corvane-4242-0 /b/new.txt",
                                         "rename /b/.bul.txt.corvane-4242-0 /b/bul.txt"}));
  EXPECT_EQ(targets(), (Calls{"new bulletin", "new file", "old list"}));
  fs = before;
  testing::InjectedFault nolinks(fs.host(), Call::link, EPERM);
  testing::InjectedFault norename(nolinks.host(), Call::rename, EIO, 0, 1);
  EXPECT_EQ(publishover(norename.host()), kDeviceIOError);
  EXPECT_EQ(fs.calls({"rename"}), Calls{});
  EXPECT_EQ(targets(), kOld);
}

// A second name that cannot be let go once the new files are in place: the
// run's files are published, and the name is among those left behind.
TEST_F(Publish, SecondNameNotLetGoIsLeftBehind) {
  {
    testing::InjectedFault fault(fs.host(), Call::unlink, EIO, 1, 1);
    ASSERT_EQ(publishover(fault.host()), 0);
  }
  EXPECT_EQ(targets(), kNew);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].hostpath, "/b/data/.mm1.5.corvane-4242-0.old");
  EXPECT_EQ(left[0].error, EIO);
  EXPECT_EQ(ownnames(), Calls{".mm1.5.corvane-4242-0.old"});
}

}  // namespace
}  // namespace corvane

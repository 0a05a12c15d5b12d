// --atomic's replacing over the in-memory file system, through the
// file layer: what a file written under a temporary name goes through, from
// its creation to its place, what the run sees of it meanwhile, and what is
// left when the putting in place fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "io/closing.h"
#include "io/messages.h"
#include "io/replacement.h"
#include "io/textfile.h"
#include "support/fatalcheck.h"
#include "support/faults.h"
#include "support/memoryfs.h"

namespace corvane {
namespace {

using testing::Call;
using testing::MemoryFileSystem;
using Calls = std::vector<std::string>;

// Drive C: is /c, the working directory; the bulletin exists there.
class Replacing : public ::testing::Test {
 protected:
  Replacing() {
    fs.makedirectory("/c");
    fs.makedirectory("/c/data");
    fs.makefile("/c/bul.txt", "old\r\n", 0640);
    fs.setenvironment("CORVANE_DRIVE_C", "/c");
    fs.setworkingdirectory("/c");
  }
  void TearDown() override { setreplacing(fs.host(), false); }

  static void write(host::Host& host, int channel, const std::string& name,
                    const std::string& line) {
    openoutput(host, channel, name);
    writeline(channel, line);
    closefile(channel);
  }
  static std::string firstline(host::Host& host, const std::string& name) {
    openinput(host, 3, name);
    std::string line = readline(3);
    closefile(3);
    return line;
  }
  // The calls that named the file or its directory's entries.
  Calls callson(std::string_view name) const {
    Calls chosen;
    for (const std::string& call : fs.calls())
      if (call.find(name) != std::string::npos || call.rfind("syncdirectory", 0) == 0)
        chosen.push_back(call);
    return chosen;
  }

  MemoryFileSystem fs;
  testing::ChannelsClosedAtEnd closed;
};

// Made with the owner's bits only, given the target's mode, emptied (as
// every file written is), written, synced before its close; then the old
// file kept, the rename, the directory's sync and the old file let go. The
// target holds the old bytes until the end.
TEST_F(Replacing, TemporaryFileFromCreationToItsPlace) {
  host::Host& run = setreplacing(fs.host(), true);
  write(run, 2, "BUL.TXT", "new");
  EXPECT_EQ(fs.contents("/c/bul.txt"), "old\r\n");
  EXPECT_EQ(fs.leftovernotes(), 1u);
  commitreplacements();
  EXPECT_EQ(fs.contents("/c/bul.txt"), "new\r\n");
  EXPECT_EQ(fs.mode("/c/bul.txt"), 0640u);
  EXPECT_EQ(fs.leftovernotes(), 0u);
  EXPECT_EQ(callson(".bul.txt.corvane-4242-0"),
            (Calls{"create /c/.bul.txt.corvane-4242-0 600", "own /c/.bul.txt.corvane-4242-0 640",
                   "truncate /c/.bul.txt.corvane-4242-0", "write /c/.bul.txt.corvane-4242-0",
                   "sync /c/.bul.txt.corvane-4242-0", "close /c/.bul.txt.corvane-4242-0",
                   "link /c/bul.txt /c/.bul.txt.corvane-4242-0.old",
                   "rename /c/.bul.txt.corvane-4242-0 /c/bul.txt", "syncdirectory /c",
                   "unlink /c/.bul.txt.corvane-4242-0.old"}));
  EXPECT_EQ(fs.names("/c"), (Calls{"bul.txt", "data"}));
}

// Until the end, every way the run reaches a file it wrote leads to the
// temporary file: the target's name in any case, another hard link of it,
// the listing of a new target's directory, and a symbolic link to a new
// target, which the kernel finds dangling.
TEST_F(Replacing, RunSeesWhatItWroteBeforeTheEnd) {
  fs.makehardlink("/c/bul.txt", "/c/other.txt");
  fs.makesymlink("/c/alias.txt", "data/list.txt");
  std::vector<std::pair<std::string, uint64_t>> told;
  host::Host& run = setreplacing(fs.host(), true, [&](const std::string& path, uint64_t others) {
    told.push_back({path, others});
  });
  write(run, 2, "bul.txt", "new bulletin");
  write(run, 4, "data\\list.txt", "new list");
  EXPECT_EQ(firstline(run, "Bul.Txt"), "new bulletin");
  EXPECT_EQ(firstline(run, "other.txt"), "new bulletin");
  EXPECT_EQ(firstline(run, "DATA\\LIST.TXT"), "new list");
  EXPECT_EQ(firstline(run, "alias.txt"), "new list");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], (std::pair<std::string, uint64_t>{"/c/bul.txt", 1}));
  EXPECT_FALSE(fs.exists("/c/data/list.txt"));
  commitreplacements();
  EXPECT_EQ(fs.contents("/c/alias.txt"), "new list\r\n");
  EXPECT_EQ(fs.contents("/c/other.txt"), "old\r\n");  // the other name keeps the old file
}

// A failure at any step of the putting in place, or of the writing before
// it, leaves every target as it was and, once the temporary files are
// discarded, no name of the run's own.
TEST_F(Replacing, FailureLeavesTargetsAndNoNamesOfItsOwn) {
  struct Case {
    const char* what;
    Call call;
    int skip;
    int number;
  } cases[] = {
      {"the first file's sync at its close", Call::sync, 0, kDeviceIOError},
      {"the second file's sync at its close", Call::sync, 1, kDeviceIOError},
      {"the old file kept", Call::link, 0, kDeviceIOError},
      {"the first rename", Call::rename, 0, kDeviceIOError},
      {"the second rename", Call::rename, 1, kDeviceIOError},
      {"the first directory's sync", Call::sync, 2, kDeviceIOError},
      {"the second directory's sync", Call::sync, 3, kDeviceIOError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem before = fs;
    int number = 0;
    std::vector<LeftFile> left;
    {
      testing::InjectedFault fault(fs.host(), c.call, EIO, c.skip, 1);
      host::Host& run = setreplacing(fault.host(), true);
      number = testing::fatalnumber([&] {
        write(run, 2, "bul.txt", "new bulletin");
        write(run, 4, "data\\list.txt", "new list");
        commitreplacements();
      });
      testing::closechannels();
      left = discardreplacements();
      setreplacing(fault.host(), false);
      EXPECT_EQ(fault.failures(), 1);
    }
    EXPECT_EQ(number, c.number);
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(fs.contents("/c/bul.txt"), "old\r\n");
    EXPECT_EQ(fs.names("/c"), (Calls{"bul.txt", "data"}));
    EXPECT_EQ(fs.names("/c/data"), Calls{});
    EXPECT_EQ(fs.leftovernotes(), 0u);
    fs = before;
  }
}

// A temporary file given up without its close (its block refused by a full
// disk) reaches the disk all the same before it goes.
TEST_F(Replacing, TemporaryFileGivenUpIsSyncedAsItGoes) {
  testing::InjectedFault full(fs.host(), Call::write, ENOSPC);
  host::Host& run = setreplacing(full.host(), true);
  int number = testing::fatalnumber([&] {
    openoutput(run, 2, "bul.txt");
    writeline(2, std::string(600, 'x'));
  });
  EXPECT_EQ(number, kDiskFull);
  EXPECT_EQ(callson(".bul.txt.corvane-4242-0"),
            (Calls{"create /c/.bul.txt.corvane-4242-0 600", "own /c/.bul.txt.corvane-4242-0 640",
                   "truncate /c/.bul.txt.corvane-4242-0", "sync /c/.bul.txt.corvane-4242-0",
                   "close /c/.bul.txt.corvane-4242-0"}));
  testing::closechannels();
  EXPECT_TRUE(discardreplacements().empty());
  setreplacing(full.host(), false);
  EXPECT_EQ(fs.contents("/c/bul.txt"), "old\r\n");
}

// The directories that the run opens while replacing is on, for its calls by
// name and for its locks, are the file system's own again where they are
// given back to it, and their listings show the targets that are new.
TEST_F(Replacing, DirectoriesGivenBackAreTheInnerOnesAndListNewTargets) {
  host::Host& run = setreplacing(fs.host(), true);
  write(run, 2, "data\\list.txt", "new list");
  int error = 0;
  host::OwnedFile data = run.files.opendirectory(host::kAtWorkingDirectory, "/c/data", error);
  ASSERT_NE(data, nullptr) << error;
  host::OwnedFile locked = run.locks.openlock(data.get(), ".", error);
  ASSERT_NE(locked, nullptr) << error;
  EXPECT_EQ(locked->lock(0, error), host::LockResult::taken);
  for (host::File* directory : {data.get(), locked.get()}) {
    std::vector<std::string> names;
    ASSERT_TRUE(directory->list(names, error)) << error;
    EXPECT_NE(std::find(names.begin(), names.end(), "list.txt"), names.end());
  }
  host::FileInfo info;
  EXPECT_TRUE(run.files.stat(locked.get(), "list.txt", info, error)) << error;
  EXPECT_EQ(info.size, 10u);
  EXPECT_FALSE(fs.exists("/c/data/list.txt"));
}

// A name taken already beside the target (a leftover of an earlier process
// of the same id) is passed over for the next count, and stays.
TEST_F(Replacing, TakenTemporaryNameIsPassedOver) {
  fs.makefile("/c/.bul.txt.corvane-4242-0", "earlier");
  host::Host& run = setreplacing(fs.host(), true);
  write(run, 2, "bul.txt", "new");
  EXPECT_EQ(fs.calls({"create"}), Calls{"create /c/.bul.txt.corvane-4242-1 600"});
  EXPECT_TRUE(discardreplacements().empty());
  EXPECT_EQ(fs.names("/c"), (Calls{".bul.txt.corvane-4242-0", "bul.txt", "data"}));
  EXPECT_EQ(fs.contents("/c/bul.txt"), "old\r\n");
}

}  // namespace
}  // namespace corvane

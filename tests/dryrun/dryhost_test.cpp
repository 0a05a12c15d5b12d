// The dry host decides every call itself, and answers by name as the real
// system answers after a run: the same changes made on a real directory and
// on the dry host over a copy of it, then each name asked of both. Its files
// hold a real descriptor each, as the run's do.
#include "dryrun/dryhost.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "dryrun/dryfile.h"
#include "host/forwarding.h"
#include "support/buildkind.h"
#include "support/files.h"

namespace corvane::host {
namespace {

using dryrun::DryHost;

// No call reaches the real host by default: each part of the dry host stands
// on the abstract interface, and builds only while it decides every call.
template <class Dry>
constexpr bool decidesitself =
    !std::is_base_of_v<ForwardingFile, Dry> && !std::is_base_of_v<ForwardingFileSystem, Dry> &&
    !std::is_abstract_v<Dry> && std::is_final_v<Dry>;
static_assert(decidesitself<dryrun::DryFile>);
static_assert(decidesitself<dryrun::DryFileSystem>);
static_assert(decidesitself<dryrun::DryLocks>);
static_assert(decidesitself<dryrun::DryConsole>);
static_assert(decidesitself<dryrun::DrySurroundings>);

using testing::TempDir;

// What one host answers of a name: ownership, the entry by path, the link,
// the resolved path (below the directory), the lock's open, the removal.
struct Answer {
  bool owned = false;
  unsigned mode = 0;
  uint64_t user = 0;
  bool found = false;
  bool symlink = false;
  bool regular = false;
  uint64_t size = 0;
  std::string link;
  int linkerror = 0;
  std::string real;
  bool lockable = false;
  int lockerror = 0;
  bool removable = false;

  bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& a) {
  return out << "owned " << a.owned << " mode " << std::oct << a.mode << std::dec << " user "
             << a.user << " found " << a.found << " symlink " << a.symlink << " regular "
             << a.regular << " size " << a.size << " link '" << a.link << "' " << a.linkerror
             << " real '" << a.real << "' lock " << a.lockable << " " << a.lockerror
             << " removable " << a.removable;
}

// A run's changes: a file made (and one given a mode), one removed, one
// renamed; links lead to the made and the removed ones.
void change(Host& host, File* directory) {
  int error = 0;
  OwnedFile made = host.files.openfile(
      directory, "new", {.access = Access::write, .create = true, .created = 0600}, error);
  ASSERT_TRUE(made) << error;
  ASSERT_EQ(made->write("made", 4, 0, error), 4);
  ASSERT_TRUE(closefile(made, error));
  OwnedFile given = host.files.openfile(
      directory, "given", {.access = Access::write, .create = true, .created = 0600}, error);
  ASSERT_TRUE(given) << error;
  ASSERT_TRUE(given->takeownership({0604, ::geteuid(), ::getegid()}, error));
  ASSERT_TRUE(closefile(given, error));
  ASSERT_TRUE(host.files.unlink(directory, "gone", error));
  ASSERT_TRUE(host.files.rename(directory, "moved", "moved2", error));
}

Answer ask(Host& host, File* directory, const std::string& root, const std::string& name) {
  Answer answer;
  int error = 0;
  Ownership ownership;
  answer.owned = host.files.ownership(directory, name, ownership, error);
  answer.mode = ownership.mode;
  answer.user = ownership.user;
  FileInfo info;
  EntryInfo entry;
  answer.found = host.files.statpath(root + "/" + name, info, entry, error);
  answer.symlink = entry.symlink;
  answer.regular = info.regular;
  answer.size = info.size;
  if (!host.files.linktarget(directory, name, answer.link, answer.linkerror)) answer.link.clear();
  std::string real = host.files.realpath(root + "/" + name, error);
  std::string resolvedroot = host.files.realpath(root, error);
  answer.real = real.rfind(resolvedroot, 0) == 0 ? real.substr(resolvedroot.size()) : real;
  OwnedFile lock = host.locks.openlock(directory, name, answer.lockerror);
  answer.lockable = lock != nullptr;
  if (lock) {
    answer.lockerror = 0;
    EXPECT_EQ(lock->lock(0, error), LockResult::taken);
    closefile(lock, error);
  }
  answer.removable = host.files.removable(directory, name);
  return answer;
}

void makeboard(const std::string& root) {
  for (const char* name : {"kept", "gone", "moved"})
    testing::writefile(root + "/" + name, std::string("old ") + name);
  ASSERT_EQ(::chmod((root + "/kept").c_str(), 0640), 0);
  ASSERT_EQ(::symlink("new", (root + "/tonew").c_str()), 0);
  ASSERT_EQ(::symlink("gone", (root + "/togone").c_str()), 0);
}

TEST(DryHost, AnswersByNameAsTheRealSystemAfterTheSameChanges) {
  TempDir real, dry;
  makeboard(real.path());
  makeboard(dry.path());
  Host& system = realhost();
  DryHost overlay(system);
  int error = 0;
  OwnedFile realdirectory = system.files.opendirectory(kAtWorkingDirectory, real.path(), error);
  OwnedFile drydirectory =
      overlay.host().files.opendirectory(kAtWorkingDirectory, dry.path(), error);
  ASSERT_TRUE(realdirectory);
  ASSERT_TRUE(drydirectory);
  change(system, realdirectory.get());
  change(overlay.host(), drydirectory.get());
  for (const char* name :
       {"kept", "gone", "moved", "moved2", "new", "given", "tonew", "togone", "none"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ask(overlay.host(), drydirectory.get(), dry.path(), name),
              ask(system, realdirectory.get(), real.path(), name));
  }
  // The listing shows the names as the run left them.
  std::vector<std::string> realnames, drynames;
  ASSERT_TRUE(realdirectory->list(realnames, error)) << error;
  ASSERT_TRUE(drydirectory->list(drynames, error)) << error;
  std::sort(realnames.begin(), realnames.end());
  std::sort(drynames.begin(), drynames.end());
  EXPECT_EQ(drynames, realnames);
  EXPECT_EQ(testing::readfile(dry.path() + "/moved"), "old moved");
  EXPECT_FALSE(testing::fileexists(dry.path() + "/new"));
}

// Every kind of open of the dry host holds one real descriptor, as the
// run's open does, and gives it back when closed; a duplicate holds one of
// its own and goes on where the file stands.
TEST(DryHost, EachOpenHoldsOneDescriptorUntilItIsClosed) {
  TempDir board;
  testing::writefile(board.file("kept"), "old");
  DryHost dry(realhost());
  FileSystem& files = dry.host().files;
  int error = 0;
  OwnedFile directory = files.opendirectory(kAtWorkingDirectory, board.path(), error);
  ASSERT_TRUE(directory) << error;
  using Open = std::function<OwnedFile()>;
  const std::vector<std::pair<const char*, Open>> opens = {
      {"created",
       [&] {
         return files.openfile(directory.get(), "new", {.access = Access::write, .create = true},
                               error);
       }},
      {"read", [&] { return files.openfile(directory.get(), "kept", {}, error); }},
      {"changed",
       [&] {
         return files.openfile(directory.get(), "kept", {.access = Access::readwrite}, error);
       }},
      {"directory", [&] { return files.opendirectory(directory.get(), ".", error); }},
      {"device", [&] { return files.openfile(kAtWorkingDirectory, "/dev/null", {}, error); }},
      {"standard input", [&] { return files.openstandard(0, error); }},
      {"standard output", [&] { return files.openstandard(1, error); }},
      {"lock", [&] { return dry.host().locks.openlock(directory.get(), "kept", error); }},
  };
  int before = testing::openfiledescriptors();
  ASSERT_GE(before, 0) << "/proc/self/fd cannot be read";
  std::vector<OwnedFile> held;
  for (const auto& [kind, open] : opens) {
    SCOPED_TRACE(kind);
    held.push_back(open());
    ASSERT_TRUE(held.back()) << error;
    EXPECT_EQ(testing::openfiledescriptors(), before + static_cast<int>(held.size()));
  }
  File& created = *held.front();
  ASSERT_EQ(created.write("ab", 2, kAtPosition, error), 2);
  OwnedFile copy = created.duplicate(error);
  ASSERT_TRUE(copy) << error;
  EXPECT_EQ(testing::openfiledescriptors(), before + static_cast<int>(held.size()) + 1);
  ASSERT_EQ(copy->write("cd", 2, kAtPosition, error), 2);
  char bytes[8] = {};
  EXPECT_EQ(created.read(bytes, sizeof bytes, 0, error), -1);  // open for writing only
  EXPECT_EQ(error, EBADF);
  OwnedFile reread = files.openfile(directory.get(), "new", {}, error);
  ASSERT_TRUE(reread) << error;
  ASSERT_EQ(reread->read(bytes, sizeof bytes, 0, error), 4);
  EXPECT_EQ(std::string(bytes, 4), "abcd");
  reread.reset();
  copy.reset();
  for (OwnedFile& file : held) EXPECT_TRUE(closefile(file, error)) << error;
  EXPECT_EQ(testing::openfiledescriptors(), before);
  EXPECT_FALSE(testing::fileexists(board.file("new")));
}

// Lowers the soft limit on open files for its life.
class FileLimit {
 public:
  explicit FileLimit(rlim_t limit) {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = limit;
    applied_ = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
  }
  ~FileLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
  bool applied() const { return applied_; }

 private:
  rlimit saved_{};
  bool applied_ = false;
};

// How many files a host creates in the directory before the limit on open
// files stops it, the error that stops it, and whether the file it could
// not open is there after all.
struct Full {
  int created = 0;
  int error = 0;
  bool leftover = false;
  bool operator==(const Full&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Full& full) {
  return out << full.created << " created, error " << full.error << ", left over " << full.leftover;
}

Full createduntilfull(Host& host, const std::string& path) {
  Full full;
  OwnedFile directory = host.files.opendirectory(kAtWorkingDirectory, path, full.error);
  if (!directory) return full;
  std::vector<OwnedFile> held;
  for (; full.created < 1000; ++full.created) {
    std::string name = "file" + std::to_string(full.created);
    OwnedFile file = host.files.openfile(directory.get(), name,
                                         {.access = Access::write, .create = true}, full.error);
    if (!file) {
      FileInfo info;
      int ignored = 0;
      full.leftover = host.files.stat(directory.get(), name, info, ignored);
      break;
    }
    held.push_back(std::move(file));
  }
  return full;
}

// The limit on open files stops the dry run at the open where it stops the
// run, and that open creates nothing: "Too many files" comes in the check
// exactly where it would come.
TEST(DryHost, MeetsTheLimitOnOpenFilesWhereTheRunMeetsIt) {
  if (testing::undermemcheck())
    GTEST_SKIP()
        << "under memcheck an open refused for the limit has made its file already "
           "(memcheck opens with a limit of its own, then closes what passes the program's)";
  TempDir real, dry;
  int open = testing::openfiledescriptors();
  if (open < 0) GTEST_SKIP() << "/proc/self/fd cannot be read";
  FileLimit limit(static_cast<rlim_t>(open + 12));
  if (!limit.applied()) GTEST_SKIP() << "the limit on open files cannot be lowered here";
  Full run = createduntilfull(realhost(), real.path());
  DryHost overlay(realhost());
  Full check = createduntilfull(overlay.host(), dry.path());
  EXPECT_EQ(run.error, EMFILE);
  EXPECT_GT(run.created, 0);
  EXPECT_EQ(check, run);
  EXPECT_TRUE(testing::directorynames(dry.path()).empty());
}

}  // namespace
}  // namespace corvane::host

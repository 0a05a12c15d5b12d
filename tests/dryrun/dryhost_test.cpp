// The dry host decides every call itself, and answers by name as the real
// system answers after a run: the same changes made on a real directory and
// on the dry host over a copy of it, then each name asked of both.
#include "dryrun/dryhost.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <type_traits>

#include "host/forwarding.h"
#include "support/files.h"

namespace corvane::host {
namespace {

using dryrun::DrySystem;

// No call of the table reaches the real one by default: the dry host stands
// on the abstract table, and builds only while it decides every call of it.
static_assert(!std::is_base_of_v<ForwardingSystem, DrySystem>);
static_assert(!std::is_abstract_v<DrySystem>);
static_assert(std::is_final_v<DrySystem>);

using testing::TempDir;

// What one table answers of a name: ownership, the entry by path, the link,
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
void change(System& system, int directory) {
  int error = 0;
  int made = system.openfile(directory, "new",
                             {.access = Access::write, .create = true, .created = 0600}, error);
  ASSERT_GE(made, 0) << error;
  ASSERT_EQ(system.write(made, "made", 4, 0, error), 4);
  ASSERT_TRUE(system.close(made, error));
  int given = system.openfile(directory, "given",
                              {.access = Access::write, .create = true, .created = 0600}, error);
  ASSERT_GE(given, 0) << error;
  ASSERT_TRUE(system.takeownership(given, {0604, ::geteuid(), ::getegid()}, error));
  ASSERT_TRUE(system.close(given, error));
  ASSERT_TRUE(system.unlink(directory, "gone", error));
  ASSERT_TRUE(system.rename(directory, "moved", "moved2", error));
}

Answer ask(System& system, int directory, const std::string& root, const std::string& name) {
  Answer answer;
  int error = 0;
  Ownership ownership;
  answer.owned = system.ownership(directory, name, ownership, error);
  answer.mode = ownership.mode;
  answer.user = ownership.user;
  FileInfo info;
  EntryInfo entry;
  answer.found = system.statpath(root + "/" + name, info, entry, error);
  answer.symlink = entry.symlink;
  answer.regular = info.regular;
  answer.size = info.size;
  if (!system.linktarget(directory, name, answer.link, answer.linkerror)) answer.link.clear();
  std::string real = system.realpath(root + "/" + name, error);
  std::string resolvedroot = system.realpath(root, error);
  answer.real = real.rfind(resolvedroot, 0) == 0 ? real.substr(resolvedroot.size()) : real;
  int lock = system.openlock(directory, name, answer.lockerror);
  answer.lockable = lock >= 0;
  if (lock >= 0) {
    answer.lockerror = 0;
    EXPECT_EQ(system.lock(lock, 0, error), LockResult::taken);
    system.close(lock, error);
  }
  answer.removable = system.removable(directory, name);
  return answer;
}

void makeboard(const std::string& root) {
  for (const char* name : {"kept", "gone", "moved"})
    testing::writefile(root + "/" + name, std::string("old ") + name);
  ASSERT_EQ(::chmod((root + "/kept").c_str(), 0640), 0);
  ASSERT_EQ(::symlink("new", (root + "/tonew").c_str()), 0);
  ASSERT_EQ(::symlink("gone", (root + "/togone").c_str()), 0);
}

TEST(DrySystem, AnswersByNameAsTheRealSystemAfterTheSameChanges) {
  TempDir real, dry;
  makeboard(real.path());
  makeboard(dry.path());
  System& system = realsystem();
  DrySystem overlay(system);
  int error = 0;
  int realdirectory = system.opendirectory(kAtWorkingDirectory, real.path(), error);
  int drydirectory = system.opendirectory(kAtWorkingDirectory, dry.path(), error);
  ASSERT_GE(realdirectory, 0);
  ASSERT_GE(drydirectory, 0);
  change(system, realdirectory);
  change(overlay, drydirectory);
  for (const char* name :
       {"kept", "gone", "moved", "moved2", "new", "given", "tonew", "togone", "none"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ask(overlay, drydirectory, dry.path(), name),
              ask(system, realdirectory, real.path(), name));
  }
  EXPECT_EQ(testing::readfile(dry.path() + "/moved"), "old moved");
  EXPECT_FALSE(testing::fileexists(dry.path() + "/new"));
  system.close(realdirectory, error);
  system.close(drydirectory, error);
}

}  // namespace
}  // namespace corvane::host

// The run's locks: each directory and file opened once, the set ordered by
// device and inode so that two runs never hold one each of the other's.
#include "run/runlock.h"

#include <algorithm>
#include <tuple>

#include "cli/programs.h"
#include "cli/quoting.h"
#include "host/descriptor.h"
#include "host/system.h"
#include "io/deadrunfiles.h"
#include "io/fatal.h"
#include "io/filename.h"
#include "io/resolve.h"

namespace corvane {

namespace {

struct Locked {
  host::Descriptor handle;
  uint64_t device = 0;
  uint64_t inode = 0;
  bool directory = false;
};

// The locks of the run, held until its ending.
std::vector<Locked>& held() {
  static std::vector<Locked> locks;
  return locks;
}

// Adds the directory or regular file at at/name, unless it is already among
// them; the handle of what was added, or -1.
int addlock(std::vector<Locked>& locks, int at, const std::string& name) {
  int error = 0;
  Locked lock;
  lock.handle.reset(host::system().openlock(at, name, error));
  host::FileInfo info;
  if (!lock.handle.valid() || !host::system().stat(lock.handle.get(), "", info, error)) return -1;
  lock.device = info.device;
  lock.inode = info.inode;
  lock.directory = info.directory;
  for (const Locked& other : locks)
    if (other.device == lock.device && other.inode == lock.inode) return other.handle.get();
  locks.push_back(std::move(lock));
  return locks.back().handle.get();
}

// The file that the name's entry leads to, and the directory it really lies
// in when the entry is a symbolic link.
void addwrittenfile(std::vector<Locked>& locks, int directory, const std::string& last) {
  int error = 0;
  std::string entry = findentry(directory, last, error);
  if (entry.empty()) return;
  int file = addlock(locks, directory, entry);
  if (file < 0) return;
  std::string path = host::system().pathof(file);
  size_t slash = path.rfind('/');
  if (path.empty() || path[0] != '/' || slash == std::string::npos) return;
  addlock(locks, host::kAtWorkingDirectory, slash == 0 ? "/" : path.substr(0, slash));
}

// The directory that holds the DOS file, when it can be found, and for a
// file the run writes, that file.
void addfile(std::vector<Locked>& locks, const std::string& filename, bool written) {
  try {
    FullPath path = fullpath(filename);
    if (!path.device.empty() || path.pattern) return;
    DirectoryWalk walk = walkdirectories(path);
    if (walk.error != 0) return;
    addlock(locks, walk.at(), ".");
    if (written && !path.components.empty())
      addwrittenfile(locks, walk.at(), path.components.back());
  } catch (const FatalError&) {
    // A bad name: its open reports it.
  }
}

std::string seconds(int count) {
  return std::to_string(count) + (count == 1 ? " second" : " seconds");
}

void announcewaiting(const std::string& path, int waitseconds) {
  std::string bound = waitseconds == host::kWaitForever ? "" : ", at most " + seconds(waitseconds);
  host::system().writestandarderror(std::string(kCorvane) + ": waiting for another run in " +
                                    shown(path) + bound + " ...\n");
}

// What is left of a wait of some seconds that began at `start` (the first
// busy lock's, read then), the whole of a wait without end.
int waitleft(int waitseconds, int64_t& start) {
  if (waitseconds == host::kWaitForever) return waitseconds;
  int64_t now = host::system().clockseconds();
  if (start < 0) start = now;
  int64_t left = start + waitseconds - now;
  return left <= 0 ? 0 : left >= waitseconds ? waitseconds : static_cast<int>(left);
}

// The wait, however many locks are busy, lasts the seconds given in all. The
// clock is read only once a lock is busy.
void takelocks(std::vector<Locked>& locks, int waitseconds) {
  bool announced = false;
  int64_t start = -1;
  for (Locked& lock : locks) {
    int error = 0;
    host::LockResult result = host::system().lock(lock.handle.get(), 0, error);
    if (result == host::LockResult::busy) {
      std::string path = host::system().pathof(lock.handle.get());
      if (waitseconds == 0) throw RunInUse{path};
      if (!announced) announcewaiting(path, waitseconds);
      announced = true;
      result = host::system().lock(lock.handle.get(), waitleft(waitseconds, start), error);
      if (result == host::LockResult::busy) throw RunInUse{path};
    }
    // What cannot be locked (a file system without flock) is passed over:
    // the run goes on as it would without locks.
    if (result == host::LockResult::taken) held().push_back(std::move(lock));
  }
}

void tellremoved(const std::string& directory, const std::string& name, const TemporaryName& what) {
  std::string kept = what.kind == TemporaryKind::keptold
                         ? "the old " + what.target + " kept by a run"
                         : "a new " + what.target + " of a run";
  host::system().writestandarderror(std::string(kCorvane) + ": removed " +
                                    shown(directory + "/" + name) + ", " + shown(kept) +
                                    " (process " + std::to_string(what.pid) +
                                    ") that ended before its files were put in place\n");
}

void cleardirectories() {
  for (const Locked& lock : held()) {
    if (!lock.directory) continue;
    std::string directory = host::system().pathof(lock.handle.get());
    if (directory == "/") directory.clear();
    cleardeadrunfiles(lock.handle.get(), [&](const std::string& name, const TemporaryName& what) {
      tellremoved(directory, name, what);
    });
  }
}

}  // namespace

void lockrun(const std::vector<std::string>& writtenfiles,
             const std::vector<std::string>& otherfiles, int waitseconds) {
  std::vector<Locked> locks;
  addlock(locks, host::kAtWorkingDirectory, ".");
  for (const std::string& filename : writtenfiles) addfile(locks, filename, true);
  for (const std::string& filename : otherfiles) addfile(locks, filename, false);
  std::sort(locks.begin(), locks.end(), [](const auto& a, const auto& b) {
    return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
  });
  takelocks(locks, waitseconds);
  cleardirectories();
}

void unlockrun() { held().clear(); }

}  // namespace corvane

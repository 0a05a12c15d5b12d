// The run's locks: each directory and file opened once, the set ordered by
// device and inode so that two runs never hold one each of the other's.
#include "run/runlock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>

#include "cli/programs.h"
#include "cli/quoting.h"
#include "host/file.h"
#include "io/deadrunfiles.h"
#include "io/failurenote.h"
#include "io/fatal.h"
#include "io/filename.h"
#include "io/hosterrors.h"
#include "io/resolve.h"

namespace corvane {

namespace {

struct Locked {
  host::OwnedFile handle;
  uint64_t device = 0;
  uint64_t inode = 0;
  bool directory = false;
};

// The locks of the run, held until its ending, and those of the file a
// command writes, held while it writes it.
std::vector<Locked>& held() {
  static std::vector<Locked> locks;
  return locks;
}

std::vector<Locked>& heldforwriting() {
  static std::vector<Locked> locks;
  return locks;
}

// How long the run may wait for another one (host::kWaitForever: without end).
int& waitbound() {
  static int seconds = host::kWaitForever;
  return seconds;
}

bool among(const std::vector<Locked>& locks, const Locked& lock) {
  for (const Locked& other : locks)
    if (other.device == lock.device && other.inode == lock.inode) return true;
  return false;
}

void sortlocks(std::vector<Locked>& locks) {
  std::sort(locks.begin(), locks.end(), [](const auto& a, const auto& b) {
    return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
  });
}

// Adds the directory or regular file at at/name, unless it is already among
// them; the open file of what was added, or nullptr.
host::File* addlock(host::Host& host, std::vector<Locked>& locks, host::File* at,
                    const std::string& name) {
  int error = 0;
  Locked lock;
  lock.handle = host.locks.openlock(at, name, error);
  host::FileInfo info;
  if (!lock.handle || !lock.handle->stat(info, error)) return nullptr;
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
void addwrittenfile(host::Host& host, std::vector<Locked>& locks, host::File* directory,
                    const std::string& last) {
  int error = 0;
  std::string entry = findentry(host.files, directory, last, error);
  if (entry.empty()) return;
  host::File* file = addlock(host, locks, directory, entry);
  if (file == nullptr) return;
  std::string path = file->path();
  size_t slash = path.rfind('/');
  if (path.empty() || path[0] != '/' || slash == std::string::npos) return;
  addlock(host, locks, host::kAtWorkingDirectory, slash == 0 ? "/" : path.substr(0, slash));
}

// The directory that holds the DOS file, when it can be found, and for a
// file the run writes, that file.
void addfile(host::Host& host, std::vector<Locked>& locks, const std::string& filename,
             bool written) {
  try {
    FullPath path = fullpath(host, filename);
    if (!path.device.empty() || path.pattern) return;
    DirectoryWalk walk = walkdirectories(host, path);
    if (walk.error != 0) return;
    addlock(host, locks, walk.at(), ".");
    if (written && !path.components.empty())
      addwrittenfile(host, locks, walk.at(), path.components.back());
  } catch (const FatalError&) {
    // A bad name: its open reports it.
  }
}

// Whether what the name leads to is among the run's locks already: looked
// at before a handle is opened for it.
bool heldalready(host::Host& host, host::File* at, const std::string& name) {
  host::FileInfo info;
  int error = 0;
  if (!host.files.stat(at, name, info, error)) return false;
  Locked found;
  found.device = info.device;
  found.inode = info.inode;
  return among(held(), found) || among(heldforwriting(), found);
}

void addunheld(host::Host& host, std::vector<Locked>& locks, host::File* at,
               const std::string& name) {
  if (!heldalready(host, at, name)) addlock(host, locks, at, name);
}

// The file of an entry that exists, and when the entry is a symbolic link
// the directory the file really lies in, into `iffree`.
void addwrittenentry(host::Host& host, std::vector<Locked>& locks, std::vector<Locked>& iffree,
                     host::File* directory, const std::string& entry) {
  addunheld(host, locks, directory, entry);
  std::string target;
  int error = 0;
  if (!host.files.linktarget(directory, entry, target, error)) return;
  host::OwnedFile file = host.locks.openlock(directory, entry, error);
  std::string path = file ? file->path() : "";
  size_t slash = path.rfind('/');
  if (path.empty() || path[0] != '/' || slash == std::string::npos) return;
  addunheld(host, iffree, host::kAtWorkingDirectory, slash == 0 ? "/" : path.substr(0, slash));
}

// Takes those of the locks that no one holds, without waiting for the others.
void takefree(std::vector<Locked>& locks, std::vector<Locked>& taken) {
  for (Locked& lock : locks) {
    int error = 0;
    if (!among(taken, lock) && lock.handle->lock(0, error) == host::LockResult::taken)
      taken.push_back(std::move(lock));
  }
}

std::string seconds(int count) {
  return std::to_string(count) + (count == 1 ? " second" : " seconds");
}

void announcewaiting(host::Host& host, const std::string& path, int waitseconds) {
  std::string bound = waitseconds == host::kWaitForever ? "" : ", at most " + seconds(waitseconds);
  host.console.writestandarderror(std::string(kCorvane) + ": waiting for another run in " +
                                  shown(path) + bound + " ...\n");
}

// What is left of a wait of some seconds that began at `start` (the first
// busy lock's, read then), the whole of a wait without end.
int waitleft(host::Host& host, int waitseconds, int64_t& start) {
  if (waitseconds == host::kWaitForever) return waitseconds;
  int64_t now = host.surroundings.clockseconds();
  if (start < 0) start = now;
  int64_t left = start + waitseconds - now;
  return left <= 0 ? 0 : left >= waitseconds ? waitseconds : static_cast<int>(left);
}

// Takes the locks in their order into `taken`. The wait, however many locks
// are busy, lasts the seconds given in all; the clock is read only once a
// lock is busy. False when one is still busy then, its host path in `busy`,
// the locks before it kept.
bool takelocks(host::Host& host, std::vector<Locked>& locks, std::vector<Locked>& taken,
               std::string& busy) {
  bool announced = false;
  int64_t start = -1;
  for (Locked& lock : locks) {
    int error = 0;
    host::LockResult result = lock.handle->lock(0, error);
    if (result == host::LockResult::busy) {
      std::string path = lock.handle->path();
      busy = path;
      if (waitbound() == 0) return false;
      if (!announced) announcewaiting(host, path, waitbound());
      announced = true;
      result = lock.handle->lock(waitleft(host, waitbound(), start), error);
      if (result == host::LockResult::busy) return false;
    }
    // What cannot be locked (a file system without flock) is passed over:
    // the run goes on as it would without locks.
    if (result == host::LockResult::taken) taken.push_back(std::move(lock));
  }
  return true;
}

void tellcleared(host::Host& host, const std::string& directory, const std::string& name,
                 const TemporaryName& what, int error) {
  std::string kept = what.kind == TemporaryKind::keptold
                         ? "the old " + what.target + " kept by a run"
                         : "a new " + what.target + " of a run";
  std::string told = error == 0 ? ": removed " : ": cannot remove ";
  std::string why = error == 0 ? "" : ": " + std::string(std::strerror(error));
  host.console.writestandarderror(std::string(kCorvane) + told + shown(directory + "/" + name) +
                                  ", " + shown(kept) + " (process " + std::to_string(what.pid) +
                                  ") that ended before its files were put in place" + why + "\n");
}

// Removes what runs that are gone left in the directories among the locks
// from `first` on.
void cleardirectories(host::Host& host, const std::vector<Locked>& locks, size_t first) {
  for (size_t at = first; at < locks.size(); ++at) {
    const Locked& lock = locks[at];
    if (!lock.directory) continue;
    std::string directory = lock.handle->path();
    if (directory == "/") directory.clear();
    cleardeadrunfiles(host, lock.handle.get(),
                      [&](const std::string& name, const TemporaryName& what, int error) {
                        tellcleared(host, directory, name, what, error);
                      });
  }
}

}  // namespace

void lockrun(host::Host& host, const std::vector<std::string>& writtenfiles,
             const std::vector<std::string>& otherfiles, int waitseconds) {
  waitbound() = waitseconds;
  std::vector<Locked> locks;
  addlock(host, locks, host::kAtWorkingDirectory, ".");
  for (const std::string& filename : writtenfiles) addfile(host, locks, filename, true);
  for (const std::string& filename : otherfiles) addfile(host, locks, filename, false);
  sortlocks(locks);
  std::string busy;
  if (!takelocks(host, locks, held(), busy)) throw RunInUse{busy};
  cleardirectories(host, held(), 0);
}

// The directory a linked mail list really lies in may be held for a whole
// run (another board's data directory, whose mail list may lead here in
// turn): waiting for it while this run holds its own would never end. It is
// taken when free, and cleared then; the list's own file keeps the turns.
void lockwrittenfile(host::Host& host, const std::string& filename, Where where) {
  std::vector<Locked> locks, iffree;
  try {
    FullPath path = fullpath(host, filename);
    if (path.device.empty() && !path.pattern && !path.components.empty()) {
      ResolvedPath resolved = resolvefromworkingdirectory(host, path, Operation::openwrite, where);
      addunheld(host, locks, resolved.at(), ".");
      if (resolved.exists) addwrittenentry(host, locks, iffree, resolved.at(), resolved.entry);
    }
  } catch (const FatalError&) {
    // A bad name or a directory that cannot be found: its open reports it.
  }
  sortlocks(locks);
  size_t first = heldforwriting().size();
  std::string busy;
  if (!takelocks(host, locks, heldforwriting(), busy)) {
    std::string option = waitbound() == 0 ? "--no-wait" : "--wait=" + std::to_string(waitbound());
    host.console.writestandarderror(std::string(kCorvane) + ": another run is using " +
                                    shown(busy) + "; stopped before writing " + quoted(filename) +
                                    " (" + option + ")\n");
    notename(filename);
    fatal(hosterror(Operation::openwrite, EWOULDBLOCK), where);
  }
  takefree(iffree, heldforwriting());
  cleardirectories(host, heldforwriting(), first);
}

void unlockwrittenfiles() { heldforwriting().clear(); }

void unlockrun() {
  heldforwriting().clear();
  held().clear();
}

}  // namespace corvane

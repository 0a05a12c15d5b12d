// The run's directory locks: each directory opened once, the set ordered by
// device and inode so that two runs never hold one each of the other's.
#include "run/runlock.h"

#include <algorithm>
#include <tuple>

#include "cli/programs.h"
#include "host/descriptor.h"
#include "host/system.h"
#include "host/wholefile.h"
#include "io/fatal.h"
#include "io/filename.h"
#include "io/resolve.h"

namespace corvane {

namespace {

struct LockedDirectory {
  host::Descriptor handle;
  uint64_t device = 0;
  uint64_t inode = 0;
};

// The locks of the run, held until its ending.
std::vector<LockedDirectory>& held() {
  static std::vector<LockedDirectory> directories;
  return directories;
}

// Adds the directory open at dirfd/name, unless it is already among them.
void adddirectory(std::vector<LockedDirectory>& directories, int dirfd, const std::string& name) {
  int error = 0;
  LockedDirectory directory;
  directory.handle.reset(host::system().opendirectoryforreading(dirfd, name, error));
  host::FileInfo info;
  if (!directory.handle.valid() || !host::system().stat(directory.handle.get(), "", info, error))
    return;
  directory.device = info.device;
  directory.inode = info.inode;
  for (const LockedDirectory& other : directories)
    if (other.device == directory.device && other.inode == directory.inode) return;
  directories.push_back(std::move(directory));
}

// The directory that holds the DOS file, when it can be found.
void addfiledirectory(std::vector<LockedDirectory>& directories, const std::string& filename) {
  try {
    FullPath path = fullpath(filename);
    if (!path.device.empty() || path.pattern) return;
    DirectoryWalk walk = walkdirectories(path);
    if (walk.error == 0) adddirectory(directories, walk.directory.get(), ".");
  } catch (const FatalError&) {
    // A bad name: its open reports it.
  }
}

}  // namespace

void lockrun(const std::vector<std::string>& filenames, bool wait) {
  std::vector<LockedDirectory> directories;
  adddirectory(directories, host::kAtWorkingDirectory, ".");
  for (const std::string& filename : filenames) addfiledirectory(directories, filename);
  std::sort(directories.begin(), directories.end(), [](const auto& a, const auto& b) {
    return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
  });
  bool announced = false;
  for (LockedDirectory& directory : directories) {
    int error = 0;
    host::LockResult result = host::system().lock(directory.handle.get(), false, error);
    if (result == host::LockResult::busy) {
      std::string path = host::system().pathof(directory.handle.get());
      if (!wait) throw RunInUse{path};
      if (!announced)
        host::system().writestandarderror(std::string(kCorvane) + ": waiting for another run in " +
                                          path + " ...\n");
      announced = true;
      result = host::system().lock(directory.handle.get(), true, error);
    }
    // A directory that cannot be locked (a file system without flock) is
    // passed over: the run goes on as it would without locks.
    if (result == host::LockResult::taken) held().push_back(std::move(directory));
  }
}

void unlockrun() { held().clear(); }

}  // namespace corvane

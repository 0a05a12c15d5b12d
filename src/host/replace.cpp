// Replacing a file on the real system: fstatat, fchown and fchmod for the
// target's mode and owner, renameat, the path of a descriptor, fsync and
// linkat for a replacement that survives a crash and can be undone, and the
// directory's flags and sticky bit for what can be taken away again.
#include <fcntl.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <linux/fs.h>

#include "host/ownerrights.h"
#include "host/realsystem.h"
#include "host/retry.h"

namespace corvane::host {

bool RealSystem::ownership(int at, const std::string& name, Ownership& ownership, int& error) {
  struct stat st;
  if (::fstatat(at, name.c_str(), &st, name.empty() ? AT_EMPTY_PATH : 0) != 0) {
    error = errno;
    return false;
  }
  ownership.mode = static_cast<unsigned>(st.st_mode & 07777);
  ownership.user = st.st_uid;
  ownership.group = st.st_gid;
  return true;
}

bool RealSystem::takeownership(int fd, const Ownership& ownership, int& error) {
  // The owner first: changing it clears the set-id bits that the mode sets.
  if (::geteuid() == 0 &&
      ::fchown(fd, static_cast<uid_t>(ownership.user), static_cast<gid_t>(ownership.group)) != 0) {
    error = errno;
    return false;
  }
  if (::fchmod(fd, static_cast<mode_t>(ownership.mode)) != 0) {
    error = errno;
    return false;
  }
  return true;
}

bool RealSystem::rename(int at, const std::string& from, const std::string& to, int& error) {
  if (::renameat(at, from.c_str(), at, to.c_str()) != 0) {
    error = errno;
    return false;
  }
  return true;
}

bool RealSystem::sync(int fd, int& error) {
  if (retried([&] { return ::fsync(fd); }) == 0) return true;
  error = errno;
  return false;
}

// A handle that only searches the directory (O_PATH) cannot be synced: the
// directory is opened for reading for it.
bool RealSystem::syncdirectory(int directory, int& error) {
  int fd = retried([&] { return ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) {
    error = errno;
    return false;
  }
  bool synced = sync(fd, error);
  ::close(fd);
  return synced;
}

bool RealSystem::link(int at, const std::string& from, const std::string& to, int& error) {
  if (::linkat(at, from.c_str(), at, to.c_str(), 0) != 0) {
    error = errno;
    return false;
  }
  return true;
}

// The kernel's rules for taking an entry away: the directory's own flags
// first (read through a handle that may be read: a searching one has none),
// then the sticky bit, which only the file's or the directory's owner, or a
// process that may act as the file's owner, passes.
bool RealSystem::removable(int directory, const std::string& name) {
  int fd = retried([&] { return ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd >= 0) {
    int flags = 0;
    bool fixed = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                 (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
    ::close(fd);
    if (fixed) return false;
  }
  struct stat place, file;
  if (name.empty() || ::fstat(directory, &place) != 0 || (place.st_mode & S_ISVTX) == 0 ||
      place.st_uid == ::geteuid())
    return true;
  if (::fstatat(directory, name.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) return true;
  return file.st_uid == ::geteuid() || actsasowner(file.st_uid);
}

std::string RealSystem::pathof(int fd) {
  std::string link = "/proc/self/fd/" + std::to_string(fd);
  std::string path(kLongestPath + 1, '\0');
  ssize_t length = ::readlink(link.c_str(), path.data(), path.size());
  if (length < 0 || static_cast<size_t>(length) >= path.size()) return "";
  path.resize(static_cast<size_t>(length));
  return path;
}

}  // namespace corvane::host

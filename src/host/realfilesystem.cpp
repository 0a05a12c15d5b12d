// Files and directories by name on the real system: the opens, the calls
// that look at an entry, and those that replace a file (renameat, linkat,
// the directory's flags and sticky bit for what can be taken away again).
#include "host/realfilesystem.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <linux/fs.h>

#include "host/checked.h"
#include "host/ownerrights.h"
#include "host/realfile.h"
#include "host/retry.h"
#include "host/statinfo.h"

namespace corvane::host {

static_assert(kLongestPath + 1 == PATH_MAX);  // PATH_MAX counts the terminating zero

namespace {

constexpr int kAccessFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};

int accessflags(Access access) { return kAccessFlags[static_cast<int>(access)]; }

// The flags of a stat by name: of the directory `at` itself for an empty one.
int statflags(const std::string& name) { return name.empty() ? AT_EMPTY_PATH : 0; }

}  // namespace

OwnedFile RealFileSystem::opendirectory(File* at, const std::string& name, int& error) {
  if (name.empty()) {
    error = ENOENT;
    return nullptr;
  }
  // A path descriptor: a directory that may be searched but not read (mode
  // 711) is passed through as the system allows; listing it is what needs
  // reading.
  int dir = descriptorat(at);
  return RealFile::own(checked(
      retried([&] { return ::openat(dir, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); }),
      error));
}

// Opens with O_NONBLOCK so that a FIFO without a peer never hangs the run,
// then clears it so that transfers behave normally. The status flags are
// the ones asked for, so they are set back without being read first (the
// access mode, the creation flags and O_NOFOLLOW are not status flags:
// F_SETFL leaves them).
OwnedFile RealFileSystem::openfile(File* at, const std::string& name, const OpenMode& mode,
                                   int& error) {
  if (name.empty()) {
    error = ENOENT;
    return nullptr;
  }
  int flags = accessflags(mode.access);
  if (mode.create) flags |= O_CREAT | O_EXCL;
  if (mode.nofollow) flags |= O_NOFOLLOW;
  int dir = descriptorat(at);
  int fd = retried([&] {
    return ::openat(dir, name.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                    static_cast<mode_t>(mode.created));
  });
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return RealFile::own(fd);
}

// The standard descriptor duplicated above the standard ones, so that the
// file's close leaves the stream open.
OwnedFile RealFileSystem::openstandard(int stream, int& error) {
  if (stream != 0 && stream != 1) {
    error = EBADF;
    return nullptr;
  }
  return RealFile::own(checked(fcntl(stream, F_DUPFD_CLOEXEC, 3), error));
}

bool RealFileSystem::stat(File* at, const std::string& name, FileInfo& info, int& error) {
  struct stat st;
  if (::fstatat(descriptorat(at), name.c_str(), &st, statflags(name)) != 0) {
    error = errno;
    return false;
  }
  fillinfo(st, info);
  return true;
}

bool RealFileSystem::statpath(const std::string& path, FileInfo& info, EntryInfo& entry,
                              int& error) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    error = errno;
    return false;
  }
  entry.symlink = S_ISLNK(st.st_mode);
  entry.links = static_cast<uint64_t>(st.st_nlink);
  if (entry.symlink && ::stat(path.c_str(), &st) != 0) {
    error = errno;
    return false;
  }
  fillinfo(st, info);
  return true;
}

bool RealFileSystem::linktarget(File* at, const std::string& name, std::string& target,
                                int& error) {
  char text[PATH_MAX];
  ssize_t length = ::readlinkat(descriptorat(at), name.c_str(), text, sizeof text);
  if (length < 0) {
    error = errno;
    return false;
  }
  target.assign(text, static_cast<size_t>(length));
  return true;
}

bool RealFileSystem::ownership(File* at, const std::string& name, Ownership& ownership,
                               int& error) {
  struct stat st;
  if (::fstatat(descriptorat(at), name.c_str(), &st, statflags(name)) != 0) {
    error = errno;
    return false;
  }
  fillownership(st, ownership);
  return true;
}

std::string RealFileSystem::realpath(const std::string& path, int& error) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) {
    error = errno;
    return "";
  }
  return resolved;
}

bool RealFileSystem::unlink(File* at, const std::string& name, int& error) {
  return checked(::unlinkat(descriptorat(at), name.c_str(), 0), error) == 0;
}

bool RealFileSystem::rename(File* at, const std::string& from, const std::string& to, int& error) {
  int dir = descriptorat(at);
  return checked(::renameat(dir, from.c_str(), dir, to.c_str()), error) == 0;
}

bool RealFileSystem::link(File* at, const std::string& from, const std::string& to, int& error) {
  int dir = descriptorat(at);
  return checked(::linkat(dir, from.c_str(), dir, to.c_str(), 0), error) == 0;
}

// The kernel's rules for taking an entry away: the directory's own flags
// first (read through a descriptor that may be read: a searching one has
// none), then the sticky bit, which only the file's or the directory's
// owner, or a process that may act as the file's owner, passes.
bool RealFileSystem::removable(File* directory, const std::string& name) {
  int dir = descriptorat(directory);
  int fd = retried([&] { return ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd >= 0) {
    int flags = 0;
    bool fixed = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                 (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
    ::close(fd);
    if (fixed) return false;
  }
  struct stat place, file;
  if (name.empty() || ::fstat(dir, &place) != 0 || (place.st_mode & S_ISVTX) == 0 ||
      place.st_uid == ::geteuid())
    return true;
  if (::fstatat(dir, name.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) return true;
  return file.st_uid == ::geteuid() || actsasowner(file.st_uid);
}

}  // namespace corvane::host

// The calls on an open file of the real system: transfers, its information
// and owner, its path, syncs, a second descriptor, a directory's entries and
// the close.
#include "host/realfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/checked.h"
#include "host/filesystem.h"
#include "host/retry.h"
#include "host/statinfo.h"

namespace corvane::host {

RealFile::~RealFile() {
  if (fd_ >= 0) ::close(fd_);
}

OwnedFile RealFile::own(int fd) {
  if (fd < 0) return nullptr;
  try {
    return std::make_unique<RealFile>(fd);
  } catch (...) {
    ::close(fd);
    throw;
  }
}

int descriptorat(File* at) {
  if (at == kAtWorkingDirectory) return AT_FDCWD;
  auto* real = dynamic_cast<RealFile*>(at);
  return real ? real->descriptor() : -1;
}

namespace {

// A transfer that failed, out of the way of whole ones: made again while a
// signal was what interrupted it, then its failure's number given. Kept
// apart so that the read of every record pays for one test only.
template <typename Transfer>
[[gnu::cold, gnu::noinline]] long again(const Transfer& transfer, int& error) {
  ssize_t n = -1;
  while (n < 0 && errno == EINTR) n = transfer();
  if (n < 0) error = errno;
  return n;
}

// One read or write: the bytes moved, or -1 with the error number once a
// signal is not what interrupted it.
template <typename Transfer>
inline long transferred(const Transfer& transfer, int& error) {
  ssize_t n = transfer();
  if (n < 0) [[unlikely]]
    return again(transfer, error);
  return n;
}

}  // namespace

long RealFile::read(void* buffer, size_t size, uint64_t offset, int& error) {
  int fd = fd_;
  return transferred(
      [=] {
        return offset == kAtPosition ? ::read(fd, buffer, size)
                                     : ::pread(fd, buffer, size, static_cast<off_t>(offset));
      },
      error);
}

long RealFile::write(const void* buffer, size_t size, uint64_t offset, int& error) {
  int fd = fd_;
  return transferred(
      [=] {
        return offset == kAtPosition ? ::write(fd, buffer, size)
                                     : ::pwrite(fd, buffer, size, static_cast<off_t>(offset));
      },
      error);
}

bool RealFile::truncatetozero(int& error) {
  return checked(retried([&] { return ::ftruncate(fd_, 0); }), error) == 0;
}

void RealFile::leaveaccesstime() {
  int status = fcntl(fd_, F_GETFL);
  if (status >= 0) fcntl(fd_, F_SETFL, status | O_NOATIME);  // EPERM: not the owner
}

// fstatat with an empty path, as every stat of an open file has been made:
// it takes the searching descriptors of directories (O_PATH) too.
bool RealFile::stat(FileInfo& info, int& error) {
  struct stat st;
  if (::fstatat(fd_, "", &st, AT_EMPTY_PATH) != 0) {
    error = errno;
    return false;
  }
  fillinfo(st, info);
  return true;
}

bool RealFile::ownership(Ownership& ownership, int& error) {
  struct stat st;
  if (::fstatat(fd_, "", &st, AT_EMPTY_PATH) != 0) {
    error = errno;
    return false;
  }
  fillownership(st, ownership);
  return true;
}

bool RealFile::takeownership(const Ownership& ownership, int& error) {
  // The owner first: changing it clears the set-id bits that the mode sets.
  if (::geteuid() == 0 &&
      ::fchown(fd_, static_cast<uid_t>(ownership.user), static_cast<gid_t>(ownership.group)) != 0) {
    error = errno;
    return false;
  }
  if (::fchmod(fd_, static_cast<mode_t>(ownership.mode)) != 0) {
    error = errno;
    return false;
  }
  return true;
}

std::string RealFile::path() {
  std::string link = "/proc/self/fd/" + std::to_string(fd_);
  std::string path(kLongestPath + 1, '\0');
  ssize_t length = ::readlink(link.c_str(), path.data(), path.size());
  if (length < 0 || static_cast<size_t>(length) >= path.size()) return "";
  path.resize(static_cast<size_t>(length));
  return path;
}

bool RealFile::sync(int& error) {
  return checked(retried([&] { return ::fsync(fd_); }), error) == 0;
}

OwnedFile RealFile::duplicate(int& error) {
  return own(checked(fcntl(fd_, F_DUPFD_CLOEXEC, 3), error));
}

bool RealFile::isterminal() { return ::isatty(fd_) == 1; }

// A searching descriptor (O_PATH) cannot be read: the directory is opened
// for reading for the listing.
bool RealFile::list(std::vector<std::string>& names, int& error) {
  names.clear();
  int copy = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy < 0) {
    error = errno;
    return false;
  }
  DIR* dir = fdopendir(copy);
  if (dir == nullptr) {
    error = errno;
    ::close(copy);
    return false;
  }
  errno = 0;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  error = errno;
  closedir(dir);
  return error == 0;
}

// A searching descriptor (O_PATH) cannot be synced either: the directory is
// opened for reading for it.
bool RealFile::syncdirectory(int& error) {
  int fd = retried([&] { return ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) {
    error = errno;
    return false;
  }
  bool synced = checked(retried([&] { return ::fsync(fd); }), error) == 0;
  ::close(fd);
  return synced;
}

bool RealFile::close(int& error) {
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) {
    error = errno;
    return false;
  }
  return true;
}

}  // namespace corvane::host

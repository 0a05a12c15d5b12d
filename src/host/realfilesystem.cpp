// Files and directories on the real system: POSIX calls, with EINTR retried
// (except on close).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "host/descriptor.h"
#include "host/realsystem.h"
#include "host/retry.h"

namespace corvane::host {

static_assert(kAtWorkingDirectory == AT_FDCWD);
static_assert(kLongestPath + 1 == PATH_MAX);  // PATH_MAX counts the terminating zero

namespace {

void fillinfo(const struct stat& st, FileInfo& info) {
  info.regular = S_ISREG(st.st_mode);
  info.directory = S_ISDIR(st.st_mode);
  info.chardevice = S_ISCHR(st.st_mode);
  info.ownerwritable = (st.st_mode & S_IWUSR) != 0;
  info.size = static_cast<uint64_t>(st.st_size);
  info.device = static_cast<uint64_t>(st.st_dev);
  info.inode = static_cast<uint64_t>(st.st_ino);
  info.links = static_cast<uint64_t>(st.st_nlink);
  info.modified = static_cast<int64_t>(st.st_mtim.tv_sec);
  info.modified = static_cast<int64_t>(st.st_mtim.tv_sec);
}

constexpr int kAccessFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};

int accessflags(Access access) { return kAccessFlags[static_cast<int>(access)]; }

// The result of a call that returns -1 with errno on failure.
template <typename Result>
Result checked(Result result, int& error) {
  if (result < 0) error = errno;
  return result;
}

}  // namespace

int RealSystem::opendirectory(int at, const std::string& name, int& error) {
  if (name.empty()) {
    error = ENOENT;
    return -1;
  }
  // A path handle: a directory that may be searched but not read (mode 711)
  // is passed through as the system allows; listing it is what needs reading.
  return checked(
      retried([&] { return ::openat(at, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); }), error);
}

bool RealSystem::listdirectory(int directory, std::vector<std::string>& names, int& error) {
  names.clear();
  int copy = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

// Opens with O_NONBLOCK so that a FIFO without a peer never hangs the run,
// then clears it so that transfers behave normally. The status flags are
// the ones asked for, so they are set back without being read first (the
// access mode, the creation flags and O_NOFOLLOW are not status flags:
// F_SETFL leaves them).
int RealSystem::openfile(int at, const std::string& name, const OpenMode& mode, int& error) {
  if (name.empty()) {
    error = ENOENT;
    return -1;
  }
  int flags = accessflags(mode.access);
  if (mode.create) flags |= O_CREAT | O_EXCL;
  if (mode.nofollow) flags |= O_NOFOLLOW;
  int fd = retried([&] {
    return ::openat(at, name.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                    static_cast<mode_t>(mode.created));
  });
  if (fd < 0) {
    error = errno;
    return -1;
  }
  fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

int RealSystem::duplicate(int fd, int& error) {
  return checked(fcntl(fd, F_DUPFD_CLOEXEC, 3), error);
}

bool RealSystem::stat(int at, const std::string& name, FileInfo& info, int& error) {
  struct stat st;
  if (::fstatat(at, name.c_str(), &st, name.empty() ? AT_EMPTY_PATH : 0) != 0) {
    error = errno;
    return false;
  }
  fillinfo(st, info);
  return true;
}

bool RealSystem::statpath(const std::string& path, FileInfo& info, EntryInfo& entry, int& error) {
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

bool RealSystem::linktarget(int at, const std::string& name, std::string& target, int& error) {
  char text[PATH_MAX];
  ssize_t length = ::readlinkat(at, name.c_str(), text, sizeof text);
  if (length < 0) {
    error = errno;
    return false;
  }
  target.assign(text, static_cast<size_t>(length));
  return true;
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

}  // namespace

long RealSystem::read(int fd, void* buffer, size_t size, uint64_t offset, int& error) {
  auto transfer = [=] {
    return offset == kAtPosition ? ::read(fd, buffer, size)
                                 : ::pread(fd, buffer, size, static_cast<off_t>(offset));
  };
  ssize_t n = transfer();
  if (n < 0) [[unlikely]]
    return again(transfer, error);
  return n;
}

long RealSystem::write(int fd, const void* buffer, size_t size, uint64_t offset, int& error) {
  auto transfer = [=] {
    return offset == kAtPosition ? ::write(fd, buffer, size)
                                 : ::pwrite(fd, buffer, size, static_cast<off_t>(offset));
  };
  ssize_t n = transfer();
  if (n < 0) [[unlikely]]
    return again(transfer, error);
  return n;
}

bool RealSystem::truncatetozero(int fd, int& error) {
  return checked(retried([&] { return ::ftruncate(fd, 0); }), error) == 0;
}

void RealSystem::leaveaccesstime(int fd) {
  int status = fcntl(fd, F_GETFL);
  if (status >= 0) fcntl(fd, F_SETFL, status | O_NOATIME);  // EPERM: not the owner
}

bool RealSystem::close(int fd, int& error) {
  if (::close(fd) != 0 && errno != EINTR) {
    error = errno;
    return false;
  }
  return true;
}

bool RealSystem::unlink(int at, const std::string& name, int& error) {
  return checked(::unlinkat(at, name.c_str(), 0), error) == 0;
}

}  // namespace corvane::host

// The file-system half of the host layer: POSIX calls, with EINTR retried
// (except on close) and the test seam consulted first.
#include "host/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "host/retry.h"

namespace corvane::host {

static_assert(kAtWorkingDirectory == AT_FDCWD);
static_assert(kLongestPath + 1 == PATH_MAX);  // PATH_MAX counts the terminating zero

namespace {

FaultHook faulthook = nullptr;

// True when the seam says this call fails; error then holds the number.
bool injected(Call call, int& error) {
  if (faulthook == nullptr) return false;
  error = faulthook(call);
  return error != 0;
}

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
}

int accessflags(Access access) {
  switch (access) {
    case Access::read: return O_RDONLY;
    case Access::write: return O_WRONLY;
    case Access::readwrite: return O_RDWR;
  }
  return O_RDONLY;
}

// Opens with O_NONBLOCK so that a FIFO without a peer never hangs the run,
// then clears it so that transfers behave normally. The status flags are
// the ones asked for, so they are set back without being read first (the
// access mode, the creation flags and O_NOFOLLOW are not status flags:
// F_SETFL leaves them). The seam is asked first, as for every open.
int openfile(int dirfd, const std::string& name, Access access, bool create, int extraflags,
             int& error) {
  if (injected(Call::open, error)) return -1;
  if (name.empty()) {
    error = ENOENT;
    return -1;
  }
  int flags = accessflags(access) | extraflags;
  if (create) flags |= O_CREAT | O_EXCL;
  int fd = retried([&] {
    return ::openat(dirfd, name.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  });
  if (fd < 0) {
    error = errno;
    return -1;
  }
  fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

}  // namespace

void setfaulthook(FaultHook hook) { faulthook = hook; }

int opendirectory(const std::string& path, int& error) {
  return opendirectoryat(AT_FDCWD, path, error);
}

int opendirectoryat(int dirfd, const std::string& name, int& error) {
  if (injected(Call::open, error)) return -1;
  if (name.empty()) {
    error = ENOENT;
    return -1;
  }
  // A path handle: a directory that may be searched but not read (mode 711)
  // is passed through as the system allows; listing it is what needs reading.
  int fd = retried([&] { return ::openat(dirfd, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) error = errno;
  return fd;
}

bool listdirectory(int dirfd, std::vector<std::string>& names, int& error) {
  names.clear();
  if (injected(Call::list, error)) return false;
  int copy = ::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy < 0) {
    error = errno;
    return false;
  }
  DIR* dir = fdopendir(copy);
  if (dir == nullptr) {
    error = errno;
    closequietly(copy);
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

int openat(int dirfd, const std::string& name, Access access, bool create, int& error) {
  return openfile(dirfd, name, access, create, 0, error);
}

int openatnofollow(int dirfd, const std::string& name, Access access, bool create, int& error) {
  return openfile(dirfd, name, access, create, O_NOFOLLOW, error);
}

bool statat(int dirfd, const std::string& name, FileInfo& info, int& error) {
  if (injected(Call::stat, error)) return false;
  struct stat st;
  if (::fstatat(dirfd, name.c_str(), &st, 0) != 0) {
    error = errno;
    return false;
  }
  fillinfo(st, info);
  return true;
}

bool statfd(int fd, FileInfo& info, int& error) {
  if (injected(Call::stat, error)) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    error = errno;
    return false;
  }
  fillinfo(st, info);
  return true;
}

bool statpath(const std::string& path, FileInfo& info, EntryInfo& entry, int& error) {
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

int accesserror(const std::string& path, Access access) {
  static constexpr int kModes[] = {R_OK, W_OK, R_OK | W_OK};
  if (::faccessat(AT_FDCWD, path.c_str(), kModes[static_cast<int>(access)], AT_EACCESS) == 0)
    return 0;
  return errno;
}

int duplicate(int fd, int& error) {
  if (injected(Call::open, error)) return -1;
  int copy = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (copy < 0) error = errno;
  return copy;
}

long readbytes(int fd, void* buffer, size_t size, int& error) {
  if (injected(Call::read, error)) return -1;
  ssize_t n = retried([&] { return ::read(fd, buffer, size); });
  if (n < 0) error = errno;
  return n;
}

// A positioned read that failed: tried again while a signal interrupted it.
// Kept apart so that the read of every record pays for one test only.
[[gnu::cold, gnu::noinline]] long readatagain(int fd, void* buffer, size_t size, uint64_t offset,
                                              int& error) {
  ssize_t n = -1;
  if (errno == EINTR)
    n = retried([&] { return ::pread(fd, buffer, size, static_cast<off_t>(offset)); });
  if (n < 0) error = errno;
  return n;
}

// The seam's turn before a read once; out of the way of the record reads.
[[gnu::cold, gnu::noinline]] long readonceinjected(int fd, void* buffer, size_t size,
                                                   uint64_t offset) {
  int error = 0;
  if (injected(Call::read, error)) {
    errno = error;
    return -1;
  }
  return ::pread(fd, buffer, size, static_cast<off_t>(offset));
}

long readat(int fd, void* buffer, size_t size, uint64_t offset, int& error) {
  if (injected(Call::read, error)) return -1;
  ssize_t n = ::pread(fd, buffer, size, static_cast<off_t>(offset));
  if (n < 0) return readatagain(fd, buffer, size, offset, error);
  return n;
}

long readonce(int fd, void* buffer, size_t size, uint64_t offset) {
  if (faulthook != nullptr) [[unlikely]]
    return readonceinjected(fd, buffer, size, offset);
  return ::pread(fd, buffer, size, static_cast<off_t>(offset));
}

[[gnu::cold]] long readonceagain(int fd, void* buffer, size_t size, uint64_t offset) {
  long n = -1;  // readonce's failure, its number still in errno
  while (n < 0 && errno == EINTR) n = readonce(fd, buffer, size, offset);
  return n;
}

int lasterror() { return errno; }

long writebytes(int fd, const void* buffer, size_t size, int& error) {
  if (injected(Call::write, error)) return -1;
  ssize_t n = retried([&] { return ::write(fd, buffer, size); });
  if (n < 0) error = errno;
  return n;
}

long writeat(int fd, const void* buffer, size_t size, uint64_t offset, int& error) {
  if (injected(Call::write, error)) return -1;
  ssize_t n = retried([&] { return ::pwrite(fd, buffer, size, static_cast<off_t>(offset)); });
  if (n < 0) error = errno;
  return n;
}

bool truncatetozero(int fd, int& error) {
  if (injected(Call::truncate, error)) return false;
  int result = retried([&] { return ::ftruncate(fd, 0); });
  if (result != 0) error = errno;
  return result == 0;
}

void leaveaccesstime(int fd) {
  int status = fcntl(fd, F_GETFL);
  if (status >= 0) fcntl(fd, F_SETFL, status | O_NOATIME);  // EPERM: not the owner
}

bool closefd(int fd, int& error) {
  int hooked = 0;
  if (injected(Call::close, hooked)) {
    ::close(fd);
    error = hooked;
    return false;
  }
  if (::close(fd) != 0 && errno != EINTR) {
    error = errno;
    return false;
  }
  return true;
}

void closequietly(int fd) {
  int ignored = 0;
  closefd(fd, ignored);
}

bool unlinkat(int dirfd, const std::string& name, int& error) {
  if (injected(Call::unlink, error)) return false;
  if (::unlinkat(dirfd, name.c_str(), 0) != 0) {
    error = errno;
    return false;
  }
  return true;
}

std::string currentdirectory() {
  std::string path(PATH_MAX, '\0');
  if (::getcwd(path.data(), path.size()) == nullptr) return "";
  path.resize(path.find('\0'));
  return path;
}

std::string realpathof(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return "";
  std::string result = resolved;
  std::free(resolved);
  return result;
}

const char* environment(const char* name) { return std::getenv(name); }

int64_t clockseconds() { return static_cast<int64_t>(std::time(nullptr)); }

Date localdate(int64_t seconds) {
  std::time_t moment = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&moment, &local);
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace corvane::host

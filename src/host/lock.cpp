// Advisory locks among runs on the real system: an exclusive flock on a
// directory's or a regular file's own descriptor, which ends when the
// descriptor is closed, so with the process, however it ends.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/realsystem.h"
#include "host/retry.h"

namespace corvane::host {

namespace {

bool lockable(const struct stat& st) { return S_ISDIR(st.st_mode) || S_ISREG(st.st_mode); }

}  // namespace

// A path handle will not do for flock: the file is opened for reading. Its
// type is looked at first, so that no device is opened (an open can act on
// one), and again on the handle, in case the entry changed in between; a
// FIFO put there meanwhile does not hold the open up.
int RealSystem::openlock(int at, const std::string& name, int& error) {
  struct stat st;
  if (::fstatat(at, name.c_str(), &st, 0) != 0) {
    error = errno;
    return -1;
  }
  if (!lockable(st)) {
    error = ENOTSUP;
    return -1;
  }
  int fd = retried(
      [&] { return ::openat(at, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
  if (fd < 0) {
    error = errno;
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !lockable(st)) {
    ::close(fd);
    error = ENOTSUP;
    return -1;
  }
  return fd;
}

LockResult RealSystem::lock(int fd, bool wait, int& error) {
  int operation = LOCK_EX | (wait ? 0 : LOCK_NB);
  if (retried([&] { return ::flock(fd, operation); }) == 0) return LockResult::taken;
  error = errno;
  return error == EWOULDBLOCK ? LockResult::busy : LockResult::failed;
}

}  // namespace corvane::host

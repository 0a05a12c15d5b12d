// Advisory locks among runs on the real system: an exclusive flock on a
// directory's or a regular file's own descriptor, which ends when the
// descriptor is closed, so with the process, however it ends. And whether
// another process lives.
#include "host/reallocks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/realfile.h"
#include "host/retry.h"

namespace corvane::host {

namespace {

bool lockable(const struct stat& st) { return S_ISDIR(st.st_mode) || S_ISREG(st.st_mode); }

// How often a wait of some seconds tries the lock again: 50 ms.
constexpr long kRetryNanoseconds = 50'000'000;

bool later(const timespec& a, const timespec& b) {
  return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec >= b.tv_nsec);
}

}  // namespace

// A path descriptor will not do for flock: the file is opened for reading.
// Its type is looked at first, so that no device is opened (an open can act
// on one), and again on the descriptor, in case the entry changed in
// between; a FIFO put there meanwhile does not hold the open up.
OwnedFile RealLocks::openlock(File* at, const std::string& name, int& error) {
  int dir = descriptorat(at);
  struct stat st;
  if (::fstatat(dir, name.c_str(), &st, 0) != 0) {
    error = errno;
    return nullptr;
  }
  if (!lockable(st)) {
    error = ENOTSUP;
    return nullptr;
  }
  int fd = retried(
      [&] { return ::openat(dir, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  if (::fstat(fd, &st) != 0 || !lockable(st)) {
    ::close(fd);
    error = ENOTSUP;
    return nullptr;
  }
  return RealFile::own(fd);
}

// A wait of some seconds tries again at short intervals until then: flock
// itself waits either not at all or without end. The clock is read only once
// the lock is busy.
LockResult RealFile::lock(int waitseconds, int& error) {
  int fd = fd_;
  int operation = LOCK_EX | (waitseconds == kWaitForever ? 0 : LOCK_NB);
  timespec deadline{};
  for (bool first = true;; first = false) {
    if (retried([&] { return ::flock(fd, operation); }) == 0) return LockResult::taken;
    error = errno;
    if (error != EWOULDBLOCK) return LockResult::failed;
    if (waitseconds <= 0) return LockResult::busy;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    if (first) deadline = {now.tv_sec + waitseconds, now.tv_nsec};
    if (later(now, deadline)) return LockResult::busy;
    timespec interval{0, kRetryNanoseconds};
    retried([&] { return ::nanosleep(&interval, &interval); });
  }
}

// Signal 0 is sent to no one: it only asks whether the process is there.
// EPERM says it is, and belongs to another user.
bool RealLocks::processalive(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace corvane::host

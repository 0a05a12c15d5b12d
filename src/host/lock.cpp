// Advisory locks among runs on the real system: an exclusive flock on a
// directory's own descriptor, which ends when the descriptor is closed, so
// with the process, however it ends; no file of the directory is locked.
#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "host/realsystem.h"
#include "host/retry.h"

namespace corvane::host {

// A path handle will not do for flock or fsync: the directory is opened for
// reading.
int RealSystem::opendirectoryforreading(int at, const std::string& name, int& error) {
  int fd = retried([&] { return ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) error = errno;
  return fd;
}

LockResult RealSystem::lock(int fd, bool wait, int& error) {
  int operation = LOCK_EX | (wait ? 0 : LOCK_NB);
  if (retried([&] { return ::flock(fd, operation); }) == 0) return LockResult::taken;
  error = errno;
  return error == EWOULDBLOCK ? LockResult::busy : LockResult::failed;
}

}  // namespace corvane::host

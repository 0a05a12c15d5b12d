// flock on directory descriptors, and the path of a descriptor.
#include "host/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "host/files.h"
#include "host/retry.h"

namespace corvane::host {

int opendirectoryforlock(int dirfd, const std::string& name, int& error) {
  int fd =
      retried([&] { return ::openat(dirfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) error = errno;
  return fd;
}

LockResult lockexclusive(int fd, bool wait, int& error) {
  int operation = LOCK_EX | (wait ? 0 : LOCK_NB);
  if (retried([&] { return ::flock(fd, operation); }) == 0) return LockResult::taken;
  error = errno;
  return error == EWOULDBLOCK ? LockResult::busy : LockResult::failed;
}

std::string pathoffd(int fd) {
  std::string link = "/proc/self/fd/" + std::to_string(fd);
  std::string path(kLongestPath + 1, '\0');
  ssize_t length = ::readlink(link.c_str(), path.data(), path.size());
  if (length < 0 || static_cast<size_t>(length) >= path.size()) return "";
  path.resize(static_cast<size_t>(length));
  return path;
}

}  // namespace corvane::host

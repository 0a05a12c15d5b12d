// Opening without following a last symbolic link, and the link count.
#include "io/host_ownfile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "io/host_retry.h"

namespace corvane::host {

namespace {

int accessflags(Access access) {
  if (access == Access::read) return O_RDONLY;
  return access == Access::write ? O_WRONLY : O_RDWR;
}

}  // namespace

int openatnofollow(int dirfd, const std::string& name, Access access, bool create, int& error) {
  if (name.empty()) {
    error = ENOENT;
    return -1;
  }
  // O_NONBLOCK: a FIFO without a peer must not hang the run; cleared after.
  int flags = accessflags(access) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  if (create) flags |= O_CREAT | O_EXCL;
  int fd = retried([&] { return ::openat(dirfd, name.c_str(), flags, 0666); });
  if (fd < 0) {
    error = errno;
    return -1;
  }
  int status = fcntl(fd, F_GETFL);
  if (status >= 0) fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

bool linkcount(int fd, uint64_t& links, int& error) {
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    error = errno;
    return false;
  }
  links = static_cast<uint64_t>(st.st_nlink);
  return true;
}

}  // namespace corvane::host

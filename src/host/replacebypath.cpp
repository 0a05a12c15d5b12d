// realpath, stat by path, fsync, and directories opened for it.
#include "host/replacebypath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "host/retry.h"

namespace corvane::host {

// Resolves paths, reads ownership and forces data to the disk, each call leaving errno in `error`
// on failure. A descriptor from opendirectoryforsync is the caller's to close after syncdirectory.
bool resolvedpath(const std::string& path, std::string& resolved, int& error) {
  char buffer[PATH_MAX];
  if (::realpath(path.c_str(), buffer) == nullptr) {
    error = errno;
    return false;
  }
  resolved = buffer;
  return true;
}

bool ownershipofpath(const std::string& path, Ownership& ownership, int& error) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    error = errno;
    return false;
  }
  // The mask drops the file type: a regular file's 0100644 becomes 0644, while set-id and sticky
  // bits stay.
  ownership.mode = static_cast<unsigned>(st.st_mode & 07777);
  ownership.user = st.st_uid;
  ownership.group = st.st_gid;
  return true;
}

bool syncfd(int fd, int& error) {
  if (retried([&] { return ::fsync(fd); }) == 0) return true;
  error = errno;
  return false;
}

int opendirectoryforsync(const std::string& path, int& error) {
  int fd = retried([&] { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) error = errno;
  return fd;
}

bool syncdirectory(int dirfd, int& error) {
  if (syncfd(dirfd, error)) return true;
  // With EINVAL the result is true although `error` stays set, so the result decides, not the
  // number.
  return error == EINVAL;
}

}  // namespace corvane::host

// fstat, fchown, fchmod and renameat for replacing a file.
#include "host/replace.h"

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace corvane::host {

bool ownershipof(int fd, Ownership& ownership, int& error) {
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    error = errno;
    return false;
  }
  ownership.mode = static_cast<unsigned>(st.st_mode & 07777);
  ownership.user = st.st_uid;
  ownership.group = st.st_gid;
  return true;
}

bool takeownership(int fd, const Ownership& ownership, int& error) {
  // The owner first: changing it clears the set-id bits that the mode sets.
  if (::geteuid() == 0 &&
      ::fchown(fd, static_cast<uid_t>(ownership.user), static_cast<gid_t>(ownership.group)) != 0) {
    error = errno;
    return false;
  }
  if (::fchmod(fd, static_cast<mode_t>(ownership.mode)) != 0) {
    error = errno;
    return false;
  }
  return true;
}

bool renamein(int dirfd, const std::string& from, const std::string& to, int& error) {
  if (::renameat(dirfd, from.c_str(), dirfd, to.c_str()) != 0) {
    error = errno;
    return false;
  }
  return true;
}

long processid() { return static_cast<long>(::getpid()); }

}  // namespace corvane::host

// The host calls for a file that must be only itself: opened without
// following a symbolic link as its last component, and its count of names.
#pragma once

#include <cstdint>
#include <string>

#include "io/host.h"

namespace corvane::host {

// As openat, but a symbolic link as the last component fails with ELOOP
// instead of being followed.
int openatnofollow(int dirfd, const std::string& name, Access access, bool create, int& error);

// The number of directory entries (hard links) that name the open file.
bool linkcount(int fd, uint64_t& links, int& error);

}  // namespace corvane::host

// The host calls for replacing a file named by its path, durably: where the
// path leads, the old file's mode and owner, the new file's data and the
// directory's entries forced to the disk, so that a rename that has
// returned survives a crash with the new bytes behind the name.
#pragma once

#include <string>

#include "host/replace.h"

namespace corvane::host {

// The absolute path of an existing file, with no symbolic link, "." or ".."
// left in it; false with the system's error number.
bool resolvedpath(const std::string& path, std::string& resolved, int& error);

// The mode, owner and group of the file the path names (links followed).
bool ownershipofpath(const std::string& path, Ownership& ownership, int& error);

// fsync; false with the system's error number in `error`.
bool syncfd(int fd, int& error);

// Opens a directory for reading, the kind of descriptor that fsync takes (a
// path handle will not do); -1 with the system's error number on failure.
int opendirectoryforsync(const std::string& path, int& error);

// fsync of a directory's descriptor: its entries, a rename among them, on
// the disk. A file system that cannot sync a directory (EINVAL) has nothing
// more to give, and that is no failure.
bool syncdirectory(int dirfd, int& error);

}  // namespace corvane::host

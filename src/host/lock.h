// Advisory locks among Corvane runs: an exclusive flock on a directory's own
// descriptor. The lock ends when its descriptor is closed, so with the
// process, however it ends; no file of the directory is locked.
#pragma once

#include <string>

namespace corvane::host {

// Opens the directory at dirfd/name (dirfd may be kAtWorkingDirectory) for
// locking (a path handle will not do for flock); -1 with the system's error
// number on failure.
int opendirectoryforlock(int dirfd, const std::string& name, int& error);

enum class LockResult { taken, busy, failed };

// Takes the exclusive lock on the descriptor; `wait` blocks until another
// holder lets it go, otherwise a lock held elsewhere is `busy`.
LockResult lockexclusive(int fd, bool wait, int& error);

// The path the descriptor's file is known by now, "" when unknown.
std::string pathoffd(int fd);

}  // namespace corvane::host

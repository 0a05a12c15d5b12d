// The host calls that put a file written under a temporary name in the place
// of its target: the target's mode and owner taken over, the rename, and the
// name of this process for temporary names.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::host {

struct Ownership {
  unsigned mode = 0;  // the permission bits, set-id and sticky bits included
  uint64_t user = 0;
  uint64_t group = 0;
};

bool ownershipof(int fd, Ownership& ownership, int& error);

// Gives the open file the mode, and the owner and group when the process may
// (it runs as root); other processes' files keep theirs otherwise.
bool takeownership(int fd, const Ownership& ownership, int& error);

// Renames within one directory, replacing what the new name held.
bool renamein(int dirfd, const std::string& from, const std::string& to, int& error);

long processid();

}  // namespace corvane::host

// The real system's advisory locks among runs: flock on a directory's or a
// regular file's own descriptor, and signal 0 for whether a process lives.
#pragma once

#include "host/locks.h"

namespace corvane::host {

class RealLocks final : public Locks {
 public:
  // Each call does what its declaration in Locks says: reallocks.cpp.
  OwnedFile openlock(File* at, const std::string& name, int& error) override;
  bool processalive(long pid) override;
};

}  // namespace corvane::host

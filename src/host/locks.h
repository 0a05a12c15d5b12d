// Advisory locks among runs: the files that are locked, and the processes
// that may hold them.
#pragma once

#include <string>

#include "host/filesystem.h"

namespace corvane::host {

class Locks {
 public:
  virtual ~Locks() = default;

  // The directory or regular file `name` (links followed), opened to be
  // locked with File::lock. nullptr with ENOTSUP for anything else, which is
  // not opened, or the system's error.
  virtual OwnedFile openlock(File* at, const std::string& name, int& error) = 0;
  // Whether a process of that number exists now (one of another user
  // counts); false for a number of 0 or below.
  virtual bool processalive(long pid) = 0;
};

}  // namespace corvane::host

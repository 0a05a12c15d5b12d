// A host: the four interfaces through which a program reaches the operating
// system, each small and about one concern. A program is given one (the
// real system's, a dry run's, a test's) and passes it on; the file systems
// that stand in front of another's (the replacing of files, the tests'
// failures) make a host of their own from the one they are given.
#pragma once

#include "host/console.h"
#include "host/filesystem.h"
#include "host/locks.h"
#include "host/surroundings.h"

namespace corvane::host {

struct Host {
  FileSystem& files;
  Locks& locks;
  Console& console;
  Surroundings& surroundings;
};

// The real operating system's host, one for the process.
Host& realhost();

}  // namespace corvane::host

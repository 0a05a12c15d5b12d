// Whether another user can open a program's new file while it is made: the
// program runs under strace with one system call held back a second at its
// entry (the one between the file's creation and its final mode), while a
// process of the user nobody (65534) waits for a file whose name holds a
// mark in a directory and tries to open it for reading.
#pragma once

#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace corvane::testing {

// Why such a look cannot be made here ("" when it can): no strace that can
// trace, no setpriv that can run a process as nobody.
std::string creationwindowunavailable();

class CreationWindow {
 public:
  // The directory must be one that nobody may list and search.
  CreationWindow(std::string call, std::string directory, std::string mark);
  // The options of a run with the looker and strace around the program.
  RunOptions around(RunOptions options) const;
  // After the run: "refused", "opened", or "none" when no such file showed.
  std::string seen() const;

 private:
  std::string call_;
  std::string directory_;
  std::string mark_;
  TempDir scratch_;
};

}  // namespace corvane::testing

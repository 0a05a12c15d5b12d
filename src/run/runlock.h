// Keeps runs that share a directory apart: the run's working directory (the
// census's scratch file), the bulletin's directory and the board's data
// directory (the mail lists) are locked together, in one fixed order, before
// anything is opened for writing. A later run waits for the earlier one, or
// stops at once when it may not wait.
#pragma once

#include <string>
#include <vector>

namespace corvane {

// A run that may not wait found a directory in use by another run.
struct RunInUse {
  std::string directory;  // the host path of the directory
};

// Locks the working directory and the directories that hold the named DOS
// files. A name whose directory cannot be found or opened is passed over: its
// own open reports that as it always has. Waiting is announced once on
// standard error. Throws RunInUse when `wait` is false and another run holds
// one of the locks. The locks last until unlockrun() or the process's end.
void lockrun(const std::vector<std::string>& filenames, bool wait);

// Lets the locks go: called by the ending, once every file is closed and in
// its place.
void unlockrun();

}  // namespace corvane

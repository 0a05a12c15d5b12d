// The directory of a file that --atomic writes under a temporary name,
// opened again by its host path only while calls need it, so that a run
// holds no descriptor for the files it has written: one directory at a
// time, and only the one the file was made in.
#pragma once

#include "host/system.h"
#include "io/pendingfile.h"

namespace corvane {

class PendingDirectory {
 public:
  explicit PendingDirectory(host::System& system) : system_(system) {}
  ~PendingDirectory() { release(); }
  PendingDirectory(const PendingDirectory&) = delete;
  PendingDirectory& operator=(const PendingDirectory&) = delete;

  // A handle of the file's directory, kept until a file of another one is
  // asked for; -1 with the system's error number, ENOENT when its path
  // leads to another directory now.
  int of(const PendingFile& file, int& error);
  // Lets the directory held go.
  void release();

 private:
  host::System& system_;
  int handle_ = -1;
  FileKey place_;
};

}  // namespace corvane

// The directory of a file that --atomic writes under a temporary name,
// opened again by its host path only while calls need it, so that a run
// holds no descriptor for the files it has written: one directory at a
// time, and only the one the file was made in.
#pragma once

#include "host/filesystem.h"
#include "io/pendingfile.h"

namespace corvane {

class PendingDirectory {
 public:
  // Opens the directories on `files`, which must outlive it.
  explicit PendingDirectory(host::FileSystem& files) : files_(files) {}
  PendingDirectory(const PendingDirectory&) = delete;
  PendingDirectory& operator=(const PendingDirectory&) = delete;

  // The file's directory, open, kept until a file of another one is asked
  // for; nullptr with the system's error number, ENOENT when its path leads
  // to another directory now.
  host::File* of(const PendingFile& file, int& error);
  // Lets the directory held go.
  void release() { directory_.reset(); }

 private:
  host::FileSystem& files_;
  host::OwnedFile directory_;
  FileKey place_;
};

}  // namespace corvane

// A file that --atomic writes under a temporary name beside its target, as
// the replacing file system and the publishing of the run's files share it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/fileinfo.h"

namespace corvane {

// A file by its device and inode.
struct FileKey {
  uint64_t device = 0;
  uint64_t inode = 0;

  bool operator==(const FileKey&) const = default;
};

inline FileKey keyof(const host::FileInfo& info) { return {info.device, info.inode}; }

// Its directory is held open by nothing while the run goes on: it is found
// again by its host path, and known by its device and inode.
struct PendingFile {
  FileKey place;              // the directory of the target and the temporary
  std::string hostdirectory;  // its absolute host path
  std::string temporary;
  std::string target;
  std::string dospath;  // the DOS path the run wrote it by
  FileKey stands;       // the target's file, or the temporary one for a target that is new
  bool existed = false;
  int leftover = -1;  // the note of it for the signal handler
};

// A file of the run's own that could not be taken away again: its host path
// and the system's error number.
struct LeftFile {
  std::string hostpath;
  int error = 0;
};

}  // namespace corvane

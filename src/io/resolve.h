// Finding the host file of a full DOS path: each component resolved against
// the host directory ignoring ASCII case (an entry spelt exactly as written
// wins, otherwise the first match in byte order).
#pragma once

#include <string>
#include <vector>

#include "io/fatal.h"
#include "io/filename.h"
#include "io/host.h"
#include "io/hosterrors.h"

namespace corvane {

// The directory that holds a path's last component, open, and the host name
// of that component.
struct ResolvedPath {
  host::Descriptor directory;
  std::string entry;    // the host entry found, or the name as written
  bool exists = false;  // an entry was found
};

// The walk through the directories of a path, from the drive's root to the
// one that holds the last component, stopped at the first that fails.
struct DirectoryWalk {
  std::string root;                // the drive's host directory, "" for no drive
  host::Descriptor directory;      // the last directory opened
  std::vector<std::string> found;  // the host entries of the directories entered
  std::string refused;             // the host entry found but not entered, if any
  int error = 0;                   // the system's error where it stopped, 0 when done
};

// Opens the root and each directory component in turn; nothing is created.
DirectoryWalk walkdirectories(const FullPath& path);

// Opens every directory of the path; a failure there is fatal with the
// directory-part error of the operation.
ResolvedPath resolvepath(const FullPath& path, Operation operation, Where where);

// The host entry in the directory that stands for the wanted name, or "" when
// there is none, or "" with the system's error number in `error` when the
// directory could not be searched for it.
std::string findentry(int directory, const std::string& wanted, int& error);

}  // namespace corvane

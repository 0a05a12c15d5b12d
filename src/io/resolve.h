// Finding the host file of a full DOS path: each component resolved against
// the host directory ignoring ASCII case (an entry spelt exactly as written
// wins, otherwise the first match in byte order).
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "io/fatal.h"
#include "io/filename.h"
#include "io/hosterrors.h"

namespace corvane {

// The directory that holds a path's last component, open, and the host name
// of that component.
struct ResolvedPath {
  host::OwnedFile directory;
  host::File* kept = nullptr;  // the directory instead: the working directory, kept open
  std::string entry;           // the host entry found, or the name as written
  bool exists = false;         // an entry was found
  std::string directorypath;   // the host path of the directory, as the walk went

  host::File* at() const { return directory ? directory.get() : kept; }
};

// The walk through the directories of a path, from the drive's root (or
// the working directory) to the one that holds the last component, stopped
// at the first that fails.
struct DirectoryWalk {
  std::string root;                // the drive's host directory (or the working
                                   // directory's, for a walk from there), "" for no drive
  host::OwnedFile directory;       // the last directory opened
  host::File* kept = nullptr;      // the working directory's kept file, until one is opened
  std::vector<std::string> found;  // the host entries of the directories entered
  std::string refused;             // the host entry found but not entered, if any
  int error = 0;                   // the system's error where it stopped, 0 when done

  host::File* at() const { return directory ? directory.get() : kept; }
};

// Opens the root and each directory component in turn; nothing is created.
DirectoryWalk walkdirectories(host::Host& host, const FullPath& path);

// Opens every directory of the path; a failure there is fatal with the
// directory-part error of the operation.
ResolvedPath resolvepath(host::Host& host, const FullPath& path, Operation operation, Where where);

// As resolvepath, but a path in the working directory starts from its kept
// open file (its components there are the host's own names, as read), which is
// not opened again; the result may hold that file, in `kept`.
ResolvedPath resolvefromworkingdirectory(host::Host& host, const FullPath& path,
                                         Operation operation, Where where);

// A host path that one call can open: the directory it is taken from and
// the path from there.
struct HostPath {
  host::File* directory = host::kAtWorkingDirectory;
  std::string path;  // "" when there is none
  std::string text;  // the whole host path
};

// The host path of the path's file when every component is spelt as on
// disk: from the working directory's open file when the path lies in it, else
// from the drive's root. None without components below the working
// directory, with an empty one, without the drive or its open file, or when too
// long for one call.
HostPath pathaswritten(host::Host& host, const FullPath& path);

// The host entry in the directory that stands for the wanted name, or "" when
// there is none, or "" with the system's error number in `error` when the
// directory could not be searched for it.
std::string findentry(host::FileSystem& files, host::File* directory, const std::string& wanted,
                      int& error);

}  // namespace corvane

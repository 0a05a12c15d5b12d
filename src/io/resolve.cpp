// Case-insensitive resolution of DOS paths on the host file system.
#include "io/resolve.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "io/ascii.h"
#include "io/drives.h"

namespace corvane {

std::string findentry(int directory, const std::string& wanted, int& error) {
  error = 0;
  if (wanted.empty()) return "";
  host::FileInfo info;
  int staterror = 0;
  if (host::statat(directory, wanted, info, staterror) || staterror != ENOENT) return wanted;
  std::vector<std::string> names;
  if (!host::listdirectory(directory, names, error)) return "";
  std::string key = asciiupper(wanted);
  std::string best;
  for (const std::string& name : names) {
    if (asciiupper(name) == key && (best.empty() || name < best)) best = name;
  }
  return best;
}

namespace {

// The walk's first step: the drive's root opened, or the error.
DirectoryWalk openroot(const FullPath& path) {
  DirectoryWalk walk;
  walk.root = driveroot(path.drive);
  if (walk.root.empty()) {
    walk.error = ENOENT;
    return walk;
  }
  walk.directory.reset(host::opendirectory(walk.root, walk.error));
  return walk;
}

// The directories of the path below the root as written, joined by the
// host's separator; "" when there are none or one is empty (never found as
// written).
std::string directoriesaswritten(const FullPath& path) {
  std::string joined;
  for (size_t i = 0; i + 1 < path.components.size(); ++i) {
    if (path.components[i].empty()) return "";
    if (!joined.empty()) joined += '/';
    joined += path.components[i];
  }
  return joined;
}

// When every directory exists spelt as written, each step of the walk would
// take it as written: one open of them all from the root stands for the
// walk. False, with the root still open, when one differs.
bool enteraswritten(const FullPath& path, DirectoryWalk& walk) {
  std::string joined = directoriesaswritten(path);
  if (joined.empty()) return false;
  int error = 0;
  host::Descriptor directory(host::opendirectoryat(walk.directory.get(), joined, error));
  if (!directory.valid()) return false;
  walk.directory = std::move(directory);
  walk.found.assign(path.components.begin(), path.components.end() - 1);
  return true;
}

// The rest of the walk from the open root: each directory component in turn.
void walkbelowroot(const FullPath& path, DirectoryWalk& walk) {
  for (size_t i = 0; i + 1 < path.components.size(); ++i) {
    std::string entry = findentry(walk.directory.get(), path.components[i], walk.error);
    if (walk.error != 0) return;
    host::Descriptor next(host::opendirectoryat(walk.directory.get(), entry, walk.error));
    if (!next.valid()) {
      if (entry.empty()) walk.error = ENOENT;
      walk.refused = std::move(entry);
      return;
    }
    walk.directory = std::move(next);
    walk.found.push_back(std::move(entry));
  }
  walk.error = 0;
}

}  // namespace

DirectoryWalk walkdirectories(const FullPath& path) {
  DirectoryWalk walk = openroot(path);
  if (walk.directory.valid()) walkbelowroot(path, walk);
  return walk;
}

ResolvedPath resolvepath(const FullPath& path, Operation operation, Where where) {
  DirectoryWalk walk = openroot(path);
  if (walk.directory.valid() && !enteraswritten(path, walk)) walkbelowroot(path, walk);
  if (walk.error != 0) fatal(directoryerror(operation, walk.error), where);
  ResolvedPath resolved;
  resolved.directory = std::move(walk.directory);
  int error = 0;
  const std::string& last = path.components.empty() ? std::string() : path.components.back();
  resolved.entry = findentry(resolved.directory.get(), last, error);
  if (error != 0) fatal(hosterror(operation, error), where);
  resolved.exists = !resolved.entry.empty();
  if (!resolved.exists) resolved.entry = last;
  return resolved;
}

}  // namespace corvane

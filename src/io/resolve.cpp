// Case-insensitive resolution of DOS paths on the host file system.
#include "io/resolve.h"

#include <cerrno>
#include <vector>

#include "io/ascii.h"
#include "io/drives.h"

namespace corvane {

std::string findentry(host::FileSystem& files, host::File* directory, const std::string& wanted,
                      int& error) {
  error = 0;
  if (wanted.empty()) return "";
  host::FileInfo info;
  int staterror = 0;
  if (files.stat(directory, wanted, info, staterror) || staterror != ENOENT) return wanted;
  std::vector<std::string> names;
  if (!directory->list(names, error)) return "";
  std::string best;
  for (const std::string& name : names) {
    if (asciiequalfold(name, wanted) && (best.empty() || name < best)) best = name;
  }
  return best;
}

namespace {

// The walk's first step: the drive's root opened, or the error.
DirectoryWalk openroot(host::Host& host, const FullPath& path) {
  DirectoryWalk walk;
  walk.root = driveroot(host, path.drive);
  if (walk.root.empty()) {
    walk.error = ENOENT;
    return walk;
  }
  walk.directory = host.files.opendirectory(host::kAtWorkingDirectory, walk.root, walk.error);
  return walk;
}

// The directories of the path from component `first` on as written, joined
// by the host's separator; "" when there are none or one is empty (never
// found as written).
std::string directoriesaswritten(const FullPath& path, size_t first) {
  std::string joined;
  for (size_t i = first; i + 1 < path.components.size(); ++i) {
    if (path.components[i].empty()) return "";
    if (!joined.empty()) joined += '/';
    joined += path.components[i];
  }
  return joined;
}

// When every directory exists spelt as written, each step of the walk would
// take it as written: one open of them all stands for the walk. False, with
// the walk where it was, when one differs.
bool enteraswritten(host::FileSystem& files, const FullPath& path, size_t first,
                    DirectoryWalk& walk) {
  std::string joined = directoriesaswritten(path, first);
  if (joined.empty()) return false;
  int error = 0;
  host::OwnedFile directory = files.opendirectory(walk.at(), joined, error);
  if (!directory) return false;
  walk.directory = std::move(directory);
  walk.found.assign(path.components.begin() + static_cast<std::ptrdiff_t>(first),
                    path.components.end() - 1);
  return true;
}

// The rest of the walk from where it is: each directory component in turn
// from component `first`.
void walkfrom(host::FileSystem& files, const FullPath& path, size_t first, DirectoryWalk& walk) {
  for (size_t i = first; i + 1 < path.components.size(); ++i) {
    std::string entry = findentry(files, walk.at(), path.components[i], walk.error);
    if (walk.error != 0) return;
    host::OwnedFile next = files.opendirectory(walk.at(), entry, walk.error);
    if (!next) {
      if (entry.empty()) walk.error = ENOENT;
      walk.refused = std::move(entry);
      return;
    }
    walk.directory = std::move(next);
    walk.found.push_back(std::move(entry));
  }
  walk.error = 0;
}

// The walk to the directory of the last component, from `first` on, and the
// entry for that component found there.
ResolvedPath finishresolving(host::FileSystem& files, const FullPath& path, size_t first,
                             DirectoryWalk& walk, Operation operation, Where where) {
  if (walk.at() != nullptr && !enteraswritten(files, path, first, walk))
    walkfrom(files, path, first, walk);
  if (walk.error != 0) fatal(directoryerror(operation, walk.error), where);
  ResolvedPath resolved;
  resolved.directory = std::move(walk.directory);
  resolved.kept = walk.kept;
  int error = 0;
  const std::string& last = path.components.empty() ? std::string() : path.components.back();
  resolved.entry = findentry(files, resolved.at(), last, error);
  if (error != 0) fatal(hosterror(operation, error), where);
  resolved.exists = !resolved.entry.empty();
  if (!resolved.exists) resolved.entry = last;
  resolved.directorypath = walk.root;
  for (const std::string& entry : walk.found)
    resolved.directorypath = host::joinedhostpath(resolved.directorypath, entry);
  return resolved;
}

}  // namespace

HostPath pathaswritten(host::Host& host, const FullPath& path) {
  size_t first = path.workingdepth < 0 ? 0 : static_cast<size_t>(path.workingdepth);
  if (first >= path.components.size()) return {};
  HostPath hostpath;
  if (path.workingdepth >= 0) {
    hostpath.directory = workingdirectoryfile(host.files);
    if (hostpath.directory == nullptr) return {};
  } else {
    hostpath.path = driveroot(host, path.drive);
    if (hostpath.path.empty()) return {};
    if (hostpath.path.back() != '/') hostpath.path += '/';
  }
  for (size_t i = first; i < path.components.size(); ++i) {
    if (path.components[i].empty()) return {};
    if (i > first) hostpath.path += '/';
    hostpath.path += path.components[i];
  }
  if (hostpath.path.size() > host::kLongestPath) return {};
  hostpath.text = path.workingdepth >= 0
                      ? host::joinedhostpath(workingdirectorypath(), hostpath.path)
                      : hostpath.path;
  return hostpath;
}

DirectoryWalk walkdirectories(host::Host& host, const FullPath& path) {
  DirectoryWalk walk = openroot(host, path);
  if (walk.directory) walkfrom(host.files, path, 0, walk);
  return walk;
}

ResolvedPath resolvepath(host::Host& host, const FullPath& path, Operation operation, Where where) {
  DirectoryWalk walk = openroot(host, path);
  return finishresolving(host.files, path, 0, walk, operation, where);
}

ResolvedPath resolvefromworkingdirectory(host::Host& host, const FullPath& path,
                                         Operation operation, Where where) {
  bool below =
      path.workingdepth >= 0 && static_cast<size_t>(path.workingdepth) < path.components.size();
  host::File* kept = below ? workingdirectoryfile(host.files) : nullptr;
  if (kept == nullptr) return resolvepath(host, path, operation, where);
  DirectoryWalk walk;
  walk.kept = kept;
  walk.root = workingdirectorypath();
  return finishresolving(host.files, path, static_cast<size_t>(path.workingdepth), walk, operation,
                         where);
}

}  // namespace corvane

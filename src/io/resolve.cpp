// Case-insensitive resolution of DOS paths on the host file system.
#include "io/resolve.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "io/ascii.h"
#include "io/drives.h"
#include "io/host.h"

namespace corvane {

namespace {

void closedirectory(int& directory) {
  if (directory < 0) return;
  int ignored = 0;
  host::closefd(directory, ignored);  // a directory has nothing to write out
  directory = -1;
}

}  // namespace

ResolvedPath::~ResolvedPath() { closedirectory(directory); }

ResolvedPath::ResolvedPath(ResolvedPath&& other) noexcept
    : directory(other.directory), entry(std::move(other.entry)), exists(other.exists) {
  other.directory = -1;
}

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

ResolvedPath resolvepath(const FullPath& path, Operation operation, Where where) {
  ResolvedPath resolved;
  std::string root = driveroot(path.drive);
  if (root.empty()) fatal(directoryerror(operation, ENOENT), where);
  int error = 0;
  resolved.directory = host::opendirectory(root, error);
  if (resolved.directory < 0) fatal(directoryerror(operation, error), where);
  for (size_t i = 0; i + 1 < path.components.size(); ++i) {
    std::string entry = findentry(resolved.directory, path.components[i], error);
    if (error != 0) fatal(directoryerror(operation, error), where);
    int next = host::opendirectoryat(resolved.directory, entry, error);
    if (next < 0) fatal(directoryerror(operation, entry.empty() ? ENOENT : error), where);
    closedirectory(resolved.directory);
    resolved.directory = next;
  }
  const std::string& last = path.components.empty() ? std::string() : path.components.back();
  resolved.entry = findentry(resolved.directory, last, error);
  if (error != 0) fatal(hosterror(operation, error), where);
  resolved.exists = !resolved.entry.empty();
  if (!resolved.exists) resolved.entry = last;
  return resolved;
}

}  // namespace corvane

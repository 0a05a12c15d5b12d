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

ResolvedPath resolvepath(const FullPath& path, Operation operation, Where where) {
  ResolvedPath resolved;
  std::string root = driveroot(path.drive);
  if (root.empty()) fatal(directoryerror(operation, ENOENT), where);
  int error = 0;
  resolved.directory.reset(host::opendirectory(root, error));
  if (!resolved.directory.valid()) fatal(directoryerror(operation, error), where);
  for (size_t i = 0; i + 1 < path.components.size(); ++i) {
    std::string entry = findentry(resolved.directory.get(), path.components[i], error);
    if (error != 0) fatal(directoryerror(operation, error), where);
    host::Descriptor next(host::opendirectoryat(resolved.directory.get(), entry, error));
    if (!next.valid()) fatal(directoryerror(operation, entry.empty() ? ENOENT : error), where);
    resolved.directory = std::move(next);
  }
  const std::string& last = path.components.empty() ? std::string() : path.components.back();
  resolved.entry = findentry(resolved.directory.get(), last, error);
  if (error != 0) fatal(hosterror(operation, error), where);
  resolved.exists = !resolved.entry.empty();
  if (!resolved.exists) resolved.entry = last;
  return resolved;
}

}  // namespace corvane

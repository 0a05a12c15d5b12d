// Deleting: the matches found in the directory in byte order, each checked
// against the open channels and the read-only attribute before it goes.
#include "io/deletefile.h"

#include <algorithm>
#include <vector>

#include "io/ascii.h"
#include "io/channels.h"
#include "io/dosname.h"
#include "io/filename.h"
#include "io/filewatch.h"
#include "io/hosterrors.h"
#include "io/resolve.h"

namespace corvane {

namespace {

bool isordinaryfile(host::FileSystem& files, host::File* directory, const std::string& name,
                    host::FileInfo& info) {
  int error = 0;
  return files.stat(directory, name, info, error) && info.regular;
}

// The host entries that the path's last component stands for, in byte order.
// A directory that cannot be searched is the delete's failure.
std::vector<std::string> findmatches(host::FileSystem& files, const FullPath& path,
                                     const ResolvedPath& resolved, Where where) {
  std::vector<std::string> matches;
  host::FileInfo info;
  if (!path.pattern) {
    if (resolved.exists && isordinaryfile(files, resolved.directory.get(), resolved.entry, info))
      matches.push_back(resolved.entry);
    return matches;
  }
  std::vector<std::string> names;
  int error = 0;
  if (!resolved.directory->list(names, error)) fatal(hosterror(Operation::remove, error), where);
  for (const std::string& name : names) {
    if (matchespattern(path.components.back(), name) &&
        isordinaryfile(files, resolved.directory.get(), name, info))
      matches.push_back(name);
  }
  std::sort(matches.begin(), matches.end());
  return matches;
}

// The full path of a match: the directory part of the path, then its name.
std::string matchidentity(const FullPath& path, const std::string& name) {
  std::string text = path.text();
  return text.substr(0, text.rfind('\\') + 1) + asciiupper(name);
}

void deletematch(host::FileSystem& files, const FullPath& path, const ResolvedPath& resolved,
                 const std::string& name, Where where) {
  host::FileInfo info;
  if (!isordinaryfile(files, resolved.directory.get(), name, info)) fatal(kFileNotFound, where);
  FileIdentity identity{.path = matchidentity(path, name),
                        .regular = true,
                        .device = info.device,
                        .inode = info.inode};
  if (isopenanywhere(identity)) fatal(kFileAlreadyOpen, where);
  if (!info.ownerwritable) fatal(kPathFileAccessError, where);
  int error = 0;
  if (!files.unlink(resolved.directory.get(), name, error))
    fatal(hosterror(Operation::remove, error), where);
}

}  // namespace

void deletefile(host::Host& host, std::string_view name, Where where) {
  if (FileWatch* watch = filewatch()) watch->deleting(name);
  FullPath path = fullpath(host, name, where);
  if (!path.device.empty()) fatal(kDeviceUnavailable, where);  // a device is not a file
  if (path.components.empty()) fatal(kFileNotFound, where);
  ResolvedPath resolved = resolvepath(host, path, Operation::remove, where);
  std::vector<std::string> matches = findmatches(host.files, path, resolved, where);
  if (matches.empty()) fatal(kFileNotFound, where);
  for (const std::string& match : matches) deletematch(host.files, path, resolved, match, where);
}

}  // namespace corvane

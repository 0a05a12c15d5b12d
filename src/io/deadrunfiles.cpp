// Finding and removing the files of runs that are gone.
#include "io/deadrunfiles.h"

#include <cerrno>
#include <vector>

namespace corvane {

namespace {

// A file of this very process cannot be there yet when the run begins: one
// with its number is an earlier process's.
bool gone(host::Host& host, long pid) {
  return pid == host.surroundings.processid() || !host.locks.processalive(pid);
}

}  // namespace

void cleardeadrunfiles(host::Host& host, host::File* directory,
                       const std::function<void(const std::string& name, const TemporaryName& what,
                                                int error)>& told) {
  std::vector<std::string> names;
  int error = 0;
  if (!directory->list(names, error)) return;
  for (const std::string& name : names) {
    std::optional<TemporaryName> what = parsetemporaryname(name);
    if (!what || !gone(host, what->pid)) continue;
    host::FileInfo info;
    if (!host.files.stat(directory, name, info, error) || !info.regular) continue;
    if (host.files.unlink(directory, name, error)) told(name, *what, 0);
    else if (error != ENOENT) told(name, *what, error);
  }
}

}  // namespace corvane

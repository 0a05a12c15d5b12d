// Process-level calls of the host layer.
#include "host/process.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace corvane::host {

bool changedirectory(const std::string& path, int& error) {
  if (::chdir(path.c_str()) == 0) return true;
  error = errno;
  return false;
}

void ignorepipeandfilesizesignals() {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace corvane::host

// The process's surroundings on the real system: the working directory,
// the environment, the clock and the local and universal date, the
// process's number.
#include "host/realsurroundings.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace corvane::host {

std::string RealSurroundings::currentdirectory() {
  std::string path(PATH_MAX, '\0');
  // A path that does not fit in PATH_MAX with its terminating zero fails too, and gives the empty
  // string.
  if (::getcwd(path.data(), path.size()) == nullptr) return "";
  // Cut at the zero getcwd wrote; without this the string would keep its full PATH_MAX length.
  path.resize(path.find('\0'));
  return path;
}

bool RealSurroundings::changedirectory(const std::string& path, int& error) {
  if (::chdir(path.c_str()) == 0) return true;
  error = errno;
  return false;
}

// Points into the environment itself: a later setenv of the name can invalidate it.
const char* RealSurroundings::environment(const char* name) { return std::getenv(name); }

int64_t RealSurroundings::clockseconds() { return static_cast<int64_t>(std::time(nullptr)); }

Date RealSurroundings::localdate(int64_t seconds) {
  std::time_t moment = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&moment, &local);
  // tm counts years from 1900 and months from 0: 124 and 2 become March 2024.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

Date RealSurroundings::utcdate(int64_t seconds) {
  std::time_t moment = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&moment, &utc);
  return Date{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

long RealSurroundings::processid() { return static_cast<long>(::getpid()); }

}  // namespace corvane::host

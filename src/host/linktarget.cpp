// Reading a symbolic link on the real system.
#include "host/linktarget.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace corvane::host {

bool linktarget(int at, const std::string& name, std::string& target, int& error) {
  char text[PATH_MAX];
  ssize_t length = ::readlinkat(at, name.c_str(), text, sizeof text);
  if (length < 0) {
    error = errno;
    return false;
  }
  target.assign(text, static_cast<size_t>(length));
  return true;
}

}  // namespace corvane::host

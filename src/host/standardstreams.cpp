// Closed standard descriptors filled with /dev/null, over fcntl and open.
#include "host/standardstreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "host/retry.h"

namespace corvane::host {

namespace {

bool isclosed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

// Opens a stand-in for the descriptor. open() gives the lowest free number,
// and every lower standard descriptor is open by now, so it is fd itself.
// Without /dev/null a handle on the root directory serves: it is open, so
// no file takes the number, and reads and writes through it fail.
bool fill(int fd) {
  int opened = retried([&] { return ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY); });
  if (opened < 0) opened = ::open("/", O_PATH | O_DIRECTORY);
  if (opened < 0) return false;
  if (opened == fd) return true;
  bool moved = ::dup2(opened, fd) == fd;
  ::close(opened);
  return moved;
}

}  // namespace

void fillstandardstreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (isclosed(fd) && !fill(fd)) ::_exit(1);
  }
}

}  // namespace corvane::host

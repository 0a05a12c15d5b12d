// The start of the process on the real system: the standard descriptors
// made safe, and the signals of a closed pipe and of a file-size limit
// ignored, so that such writes fail with EPIPE and EFBIG, to be reported like
// any failed write, instead of ending the process. And whether another
// process lives.
#include <sys/types.h>

#include <cerrno>
#include <csignal>

#include "host/realsystem.h"
#include "host/standardstreams.h"

namespace corvane::host {

void RealSystem::prepareprocess() {
  fillstandardstreams();
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

// Signal 0 is sent to no one: it only asks whether the process is there.
// EPERM says it is, and belongs to another user.
bool RealSystem::processalive(long pid) {
  if (pid <= 0) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace corvane::host

// The start of the process on the real system: the standard descriptors
// made safe, and the signals of a closed pipe and of a file-size limit
// ignored, so that such writes fail with EPIPE and EFBIG, to be reported like
// any failed write, instead of ending the process.
#include <csignal>

#include "host/realsurroundings.h"
#include "host/standardstreams.h"

namespace corvane::host {

void RealSurroundings::prepareprocess() {
  fillstandardstreams();
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace corvane::host

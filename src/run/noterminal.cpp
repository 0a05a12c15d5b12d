// Telling the missing controlling terminal by the file it leads to.
#include "run/noterminal.h"

#include <cerrno>

namespace corvane {

bool noterminalfor(host::FileSystem& files, int systemerror, const NameExplanation& name) {
  if (systemerror != ENXIO || !name.isdevice || name.hostpath.empty()) return false;
  int error = 0;
  return files.realpath(name.hostpath, error) == "/dev/tty";
}

}  // namespace corvane

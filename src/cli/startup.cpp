// The programs' common start.
#include "cli/startup.h"

#include "cli/outofmemory.h"
#include "host/system.h"

namespace corvane {

bool startprocess() {
  host::system().prepareprocess();
  return memoryatstart();
}

}  // namespace corvane

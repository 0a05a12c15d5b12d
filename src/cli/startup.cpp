// The programs' common start.
#include "cli/startup.h"

#include "cli/outofmemory.h"
#include "host/process.h"
#include "host/standardstreams.h"

namespace corvane {

bool startprocess() {
  host::fillstandardstreams();
  host::ignorepipeandfilesizesignals();
  return memoryatstart();
}

}  // namespace corvane

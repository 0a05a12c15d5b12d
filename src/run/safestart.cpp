// The process's first step.
#include "run/safestart.h"

#include <cstdlib>

#include "run/ending.h"
#include "io/fatal.h"
#include "host/standardstreams.h"
#include "cli/outofmemory.h"

namespace corvane {

void safestart(int argc, const char* const* argv) {
  host::fillstandardstreams();
  if (!memoryatstart()) {
    // Not even the start can be had: the run ends here, as a run that runs
    // out of memory later does.
    startup(argc, argv);
    std::exit(failrun(FatalError{kOutOfMemory, Where::current()}));
  }
}

}  // namespace corvane

// The process's first step.
#include "io/safestart.h"

#include "io/host_standardstreams.h"

namespace corvane {

void safestart(int /*argc*/, const char* const* /*argv*/) { host::fillstandardstreams(); }

}  // namespace corvane

// The programs' common start.
#include "cli/startup.h"

#include "cli/outofmemory.h"

namespace corvane {

bool startprocess(host::Surroundings& surroundings) {
  surroundings.prepareprocess();
  return memoryatstart(surroundings);
}

}  // namespace corvane

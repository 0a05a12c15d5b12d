// The dry host's parts, over one overlay.
#include "dryrun/dryhost.h"

namespace corvane::dryrun {

DryHost::DryHost(host::Host& real)
    : overlay_(real),
      files_(overlay_),
      locks_(overlay_),
      console_(overlay_),
      surroundings_(overlay_),
      host_{files_, locks_, console_, surroundings_} {}

}  // namespace corvane::dryrun

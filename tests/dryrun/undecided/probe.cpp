// Makes a table that forwards every call and a dry host: the first builds
// whenever each call is forwarded, the second only while the dry host
// decides every call of the table itself.
#include "dryrun/dryhost.h"
#include "host/forwarding.h"

corvane::host::System* forwarding(corvane::host::System& real) {
  return new corvane::host::ForwardingSystem(real);
}

corvane::host::System* dry(corvane::host::System& real) {
  return new corvane::dryrun::DrySystem(real);
}

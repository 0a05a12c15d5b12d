// The host of the DOS machine, the real system's until a run is given one.
#include "io/hostinuse.h"

namespace corvane {

namespace {

host::Host* inuse = nullptr;

}  // namespace

host::Host& hostinuse() { return inuse ? *inuse : host::realhost(); }

HostInUse::HostInUse(host::Host& host) : before_(inuse) { inuse = &host; }

HostInUse::~HostInUse() { inuse = before_; }

}  // namespace corvane

// The first step of each of the three programs, before the command line is
// read or any file is opened: what must hold for them to be safe at all.
#pragma once

#include "host/surroundings.h"

namespace corvane {

// Fills closed standard descriptors with /dev/null, so that no file takes
// their place; ignores SIGPIPE and SIGXFSZ, so that a closed pipe and a
// file-size limit arrive as error numbers; sets the memory floor. False when
// no memory can be had at all (the reserve is given back then, for the
// ending). The process is prepared through `surroundings`.
bool startprocess(host::Surroundings& surroundings);

}  // namespace corvane

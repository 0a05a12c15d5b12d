// The files that --atomic leaves behind when its run ends without its
// ending (SIGKILL, a power cut): a temporary file, or the second name of an
// old file kept while the files were put in place. A later run that holds
// the directory's lock removes those of runs that are no longer alive.
#pragma once

#include <functional>
#include <string>

#include "host/host.h"
#include "io/temporaryname.h"

namespace corvane {

// Removes, from the directory open on the handle, each such file of a run
// whose process is gone, and tells of each one (its name in the directory,
// what the name says of it, and 0 when it was removed or the system's error
// number when it could not be). The caller holds the directory's lock, so no
// live run is writing there; a process of the number that is alive keeps its
// files all the same.
void cleardeadrunfiles(
    host::Host& host, host::File* directory,
    const std::function<void(const std::string& name, const TemporaryName& what, int error)>& told);

}  // namespace corvane

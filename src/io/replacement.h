// Files written whole or not at all (--atomic). While replacing is on, a
// file system stands in front of the host's: a regular file opened to be
// written is written under a temporary name beside its target, synced to the
// disk when it is closed, and until the run ends that temporary file is what the
// target's name, any other name of the target's file and the listing of its
// directory lead to. The temporary files take their targets' places only at
// the normal end of the run, all of them or none; after a failure they are
// removed and the targets stay as they were. The rest of the file layer
// knows nothing of it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/host.h"
#include "io/pendingfile.h"

namespace corvane {

// Told when a target with other names (hard links) is replaced: those names
// keep the old file. The target's host path and the count of other names.
using LinkedTargetCallback = std::function<void(const std::string& hostpath, uint64_t othernames)>;

// Puts the replacing file system in front of the files of `host`, in a host
// of its own, and gives that host, on which the run then runs until the
// replacing is taken away (which must come before the end of `host`); or
// takes it away and gives `host`. While it stands, its host is given again.
// The working directory kept open is let go at each change.
host::Host& setreplacing(host::Host& host, bool on, LinkedTargetCallback onlinkedtarget = {});
// Whether the replacing stands in front of a file system now.
bool replacing();

// Puts every temporary file in its target's place, all or none, and syncs
// the directories. A failure is fatal, every target as it was; the
// temporary files are left to discardreplacements().
void commitreplacements();

// Removes the temporary files not put in place. Returns the run's files that
// could not be taken away (those and the old files' second names that the
// putting in place could not remove).
std::vector<LeftFile> discardreplacements();

}  // namespace corvane

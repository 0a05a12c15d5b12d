// Putting the run's files written under temporary names in their targets'
// places, all of them or none: each old file is kept under a second name
// until every rename and the sync of every directory has succeeded, and is
// put back when one fails or when a signal that ends the process comes
// meanwhile (such signals are held back for the while).
#pragma once

#include <vector>

#include "host/filesystem.h"
#include "host/surroundings.h"
#include "io/pendingfile.h"

namespace corvane {

// Each temporary file is closed (and synced) already. On success every
// target holds its new file, synced in its directory, and no old file is
// kept. A failure is fatal, naming the file it was on, once every target
// is back as it was; the temporary files that remain are the caller's to
// remove. An old file is kept under a second name only where that name can
// be taken away again; one that could not be all the same is added to `left`.
// The calls go to `files`; signals are held through `surroundings`.
void publish(host::FileSystem& files, host::Surroundings& surroundings,
             std::vector<PendingFile>& pending, std::vector<LeftFile>& left);

}  // namespace corvane

// What the host's calls give of a file, read from the system's stat: its
// information, and its mode and owners.
#pragma once

#include <sys/stat.h>

#include "host/fileinfo.h"

namespace corvane::host {

// The file's information from its stat.
void fillinfo(const struct stat& st, FileInfo& info);
// The file's mode, owner and group from its stat.
void fillownership(const struct stat& st, Ownership& ownership);

}  // namespace corvane::host

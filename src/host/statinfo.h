// What the host's calls give of a file, read from the system's stat: its
// information, and its mode and owners.
#pragma once

#include <sys/stat.h>

#include "host/fileinfo.h"

namespace corvane::host {

void fillinfo(const struct stat& st, FileInfo& info);
void fillownership(const struct stat& st, Ownership& ownership);

}  // namespace corvane::host

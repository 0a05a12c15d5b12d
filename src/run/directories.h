// -C: the Linux directories that corvane changes to before anything else.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"

namespace corvane {

// Changes the host's working directory to each directory in turn, each
// relative to the one before. Throws Failure for one that cannot be entered;
// when the operands (the script's name) joined on to it make a directory,
// the shell split one name at its blanks, and the message says so.
void enterdirectories(host::Host& host, const std::vector<std::string>& directories,
                      const std::vector<std::string>& operands = {});

// Whether the run changed directory by -C, so that a hint need not offer it.
bool directorygiven();

// Whether the Linux path names a directory of the file system, its links
// followed.
bool isdirectory(host::FileSystem& files, const std::string& path);

}  // namespace corvane

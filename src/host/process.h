// The process's own state that the programs change before they start their
// work: the working directory, and the signals of a closed pipe and of a
// file-size limit.
#pragma once

#include <string>

namespace corvane::host {

// Makes `path` (a Linux path) the working directory. False with the system's
// error number in `error`.
bool changedirectory(const std::string& path, int& error);

// A write to a pipe that no one reads then fails with EPIPE, and a write
// beyond the file-size limit with EFBIG, to be reported like any failed
// write, instead of ending the process with SIGPIPE or SIGXFSZ.
void ignorepipeandfilesizesignals();

}  // namespace corvane::host

// The process's own state that the programs change before they start their
// work: the working directory, and the signal of a file-size limit.
#pragma once

#include <string>

namespace corvane::host {

// Makes `path` (a Linux path) the working directory. False with the system's
// error number in `error`.
bool changedirectory(const std::string& path, int& error);

// A write beyond the file-size limit then fails with EFBIG, to be reported
// like any failed write, instead of ending the process with SIGXFSZ.
void ignorefilesizesignal();

}  // namespace corvane::host

// The process's own state that the programs change before they start their
// work: the working directory.
#pragma once

#include <string>

namespace corvane::host {

// Makes `path` (a Linux path) the working directory. False with the system's
// error number in `error`.
bool changedirectory(const std::string& path, int& error);

}  // namespace corvane::host

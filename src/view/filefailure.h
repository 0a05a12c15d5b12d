// A file that failed, told in the manner of the system's own tools:
// "NAME: No such file or directory".
#pragma once

#include <cstring>
#include <string>

#include "cli/failure.h"

namespace corvane::view {

// `shownname` is the name as messages show it (escaped, or "standard output").
[[noreturn]] inline void failwith(const std::string& shownname, int error) {
  throw failure(shownname + ": " + std::strerror(error));
}

}  // namespace corvane::view

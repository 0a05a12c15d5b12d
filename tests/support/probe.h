// The io probe under test (ioprobe.cpp), run as a child process.
#pragma once

#include <string>
#include <vector>

#include "support/process.h"
#include "support/reportline.h"

namespace corvane::testing {

inline std::string probepath() { return CORVANE_IOPROBE; }

inline RunResult runprobe(const std::vector<std::string>& operations,
                          const RunOptions& options = {}) {
  return runprogram(probepath(), operations, options);
}

}  // namespace corvane::testing

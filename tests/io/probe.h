// The io probe under test (ioprobe.cpp), run as a child process, and the
// reports found in what it writes.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "support/process.h"

namespace corvane::testing {

inline std::string probepath() { return CORVANE_IOPROBE; }

inline RunResult runprobe(const std::vector<std::string>& operations,
                          const RunOptions& options = {}) {
  return runprogram(probepath(), operations, options);
}

// The error texts of the report lines in the output, in order. Each report
// must have its exact form; the location is any nine-character one.
inline std::vector<std::string> reports(const std::string& output) {
  static const std::regex report(
      "\r\n([^\r\n]+) in module CORVANE  at address [0-9A-F]{4}:[0-9A-F]{4}\r\n");
  std::vector<std::string> texts;
  for (std::sregex_iterator it(output.begin(), output.end(), report), end; it != end; ++it)
    texts.push_back((*it)[1]);
  return texts;
}

}  // namespace corvane::testing

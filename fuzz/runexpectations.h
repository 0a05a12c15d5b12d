// Which files a run of a script may write, by the script alone: the bulletin
// its header names, the mail lists its multimail lines name, the scratch
// file when it has a statestat line, and the user file when that is missing
// (created empty). Names are DOS identities, as fullpath gives them, taken
// with the run's own working directory and drives.
#pragma once

#include <optional>
#include <set>
#include <string>

namespace corvane::fuzz {

struct RunExpectations {
  bool header = false;  // the script has its four header lines
  std::string bbsname;
  std::optional<std::string> bulletin;  // a file, not a device or a bad name
  std::optional<std::string> userfile;
  std::optional<std::string> scratch;
  std::set<std::string> maillists;
};

RunExpectations expectationsof(const std::string& script);

}  // namespace corvane::fuzz

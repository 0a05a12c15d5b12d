// A copy of the example board with its user file, as the tests of the
// bulletin, the check and the command line start from.
#include "support/exampleboard.h"

#include <filesystem>

namespace corvane::testing {

std::string exampleboardsource() { return std::string(CORVANE_SOURCE_DIR) + "/examples/board"; }

RunResult makeexampleboard(const std::string& directory) {
  std::filesystem::copy(exampleboardsource(), directory, std::filesystem::copy_options::recursive);
  return runprogram(CORVANE_USERS_EXE,
                    {"make", directory + "/users.txt", directory + "/data/userfile.dat"});
}

}  // namespace corvane::testing

// Changing to the -C directories.
#include "run/directories.h"

#include <cstring>

#include "cli/failure.h"
#include "cli/quoting.h"
#include "host/system.h"

namespace corvane {

// Stops at the first directory that fails, leaving earlier changes in force; an empty list changes
// nothing.
void enterdirectories(const std::vector<std::string>& directories) {
  for (const std::string& directory : directories) {
    int error = 0;
    // The message quotes the entry as given, without the directories already entered.
    if (!host::system().changedirectory(directory, error))
      throw failure("cannot change to directory " + quoted(directory) + ": " +
                    std::strerror(error));
  }
}

}  // namespace corvane

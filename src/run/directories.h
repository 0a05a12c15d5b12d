// -C: the Linux directories that corvane changes to before anything else.
#pragma once

#include <string>
#include <vector>

namespace corvane {

// Changes to each directory in turn, each relative to the one before.
// Throws Failure for one that cannot be entered.
void enterdirectories(const std::vector<std::string>& directories);

}  // namespace corvane

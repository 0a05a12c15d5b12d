// What a symbolic link says, for telling the operator where a link whose
// target is missing points.
#pragma once

#include <string>

namespace corvane::host {

// The text of the symbolic link `name` in the directory `at` (a handle of
// the table, or kAtWorkingDirectory), as the link holds it; false with the
// system's error number when it is no link or cannot be read. Reading a
// link changes nothing, so a dry run reads it as a run does.
bool linktarget(int at, const std::string& name, std::string& target, int& error);

}  // namespace corvane::host

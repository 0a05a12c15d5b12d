// A command that reads a field the board's family does not keep writes no
// line, and says so: a figure made of a field that is not there would be
// made up.
#pragma once

#include "run/command.h"

namespace corvane {

// True when the board keeps every field the command reads; otherwise the
// run is warned, naming the family, the file and the field, and the caller
// runs nothing.
bool fieldskept(host::Host& host, const Command& command);

}  // namespace corvane

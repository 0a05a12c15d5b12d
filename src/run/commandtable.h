// The table of script commands, in the order it is consulted. Its rows are
// also what the program's help lists.
#pragma once

#include <span>

#include "run/command.h"

namespace corvane {

std::span<const Command> commandtable();

}  // namespace corvane

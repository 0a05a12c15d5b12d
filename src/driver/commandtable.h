// The table of script commands, in the order it is consulted.
#pragma once

#include <span>

#include "driver/command.h"

namespace corvane {

std::span<const Command> commandtable();

}  // namespace corvane

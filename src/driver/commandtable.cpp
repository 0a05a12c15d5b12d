// The script commands, one row each: keyword and handler (the handler's type
// gives the kind of argument: none, the argument text, or its numeric value).
// Keywords are compared exactly, so the order of the rows changes nothing.
#include "driver/commandtable.h"

#include "listings/addfile.h"

namespace corvane {

namespace {

constexpr Command kCommands[] = {
    {"blank", blank},
    {"addfile", addfile},
};

}  // namespace

std::span<const Command> commandtable() { return kCommands; }

}  // namespace corvane

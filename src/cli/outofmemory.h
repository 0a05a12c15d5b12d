// The memory floor: however little memory the process is given, running out
// ends the run with the "Out of memory" report through the ending, never
// with an abort because not even the exception could be made.
#pragma once

#include "host/surroundings.h"

namespace corvane {

// Makes the first allocation that fails give the reserve back to
// `surroundings` and then fail as usual (std::bad_alloc), and checks that
// memory can be had at all. False when it cannot: the reserve is given back
// then, for the ending. `surroundings` must live as long as the process.
bool memoryatstart(host::Surroundings& surroundings);

}  // namespace corvane

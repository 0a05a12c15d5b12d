// The hint of an explanation: for a stop whose cause is a classic mistake,
// what to do about it, a command in it worded so that it works when pasted.
#pragma once

#include <string>

#include "run/currentstep.h"
#include "run/nameexplain.h"

namespace corvane {

// What the hints look at.
struct Stop {
  host::Host& host;             // the host the run is on
  int number;                   // the message number
  int systemerror;              // the system's error behind it, 0 for none
  const Activity& activity;     // what the run was doing
  const NameExplanation* name;  // the name it was handling, nullptr for none
};

// For a --board run whose family's file is missing from the data directory:
// the other families' files (and VBBS's userfile.dat) that it holds, with the
// option that reads each; "" when it holds none, or the stop is another.
std::string otherboardsinstead(const Stop& stop);

// The hint for the stop, or "" when no classic cause fits.
std::string hintfor(const Stop& stop);

}  // namespace corvane

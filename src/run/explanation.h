// The operator's explanation of a fatal stop, on standard error beside the
// report: where in the script the run was, what it was doing, the message,
// the file's DOS path and where it leads on the host, and a hint where a
// classic cause is likely.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "io/fatal.h"

namespace corvane {

// The lines of the explanation without the program's name and the script
// line in front of them, nor their line ends: what the run was doing and the
// message, the name's explanation, the hint. The check reports them too.
std::vector<std::string> explanationlines(host::Host& host, const FatalError& error);

// The lines of the explanation as standard error gets them, each ending in
// "\n".
std::string explanationtext(host::Host& host, const FatalError& error);

// Writes the explanation on standard error once a step of the run has begun
// (before, only a start without memory is explained); a failure to write it
// is not reported (standard error is the last resort). Without memory for
// it, its first line is made in a buffer kept for it.
void explainfailure(host::Host& host, const FatalError& error);

}  // namespace corvane

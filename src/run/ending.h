// The start and the end of a run: the preparation at start-up, and the ending
// shared by a normal end and a fatal error (closing every file, the key
// prompt, the exit status).
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "io/fatal.h"

namespace corvane {

// Start-up preparation: the command tail from the arguments after the
// options, the console flags, the signals, and the echo of a non-empty NO87
// value.
void startup(host::Host& host, const std::vector<std::string>& tail);

// The normal end: closes every file and runs the ending. Returns the exit
// status for main().
int endnormally(host::Host& host);

// The end of a run stopped before it opened anything for writing (another
// run holds its directories): every file closed and the colour reset, with no
// report and no key prompt. Returns the exit status for main(), kExitBusy.
int stopunwritten(host::Host& host);

// The end after a fatal error: the report, the closing of every file, the key
// prompt at an interactive console. Returns the exit status for main().
int endafterfailure(host::Host& host, const FatalError& error);

}  // namespace corvane

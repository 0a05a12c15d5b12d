// One run from its start-up to its ending, as the corvane program makes it:
// the command tail, the run driver, and the ending that every run has,
// normal or after a failure.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/host.h"
#include "run/rundriver.h"

namespace corvane {

// Runs the script that the tail (the arguments after the options) names, on
// the host given, from the start-up to the end of the ending. Returns the
// exit status.
int runscript(host::Host& host, const std::vector<std::string>& tail, const RunChoices& choices);

// Runs the steps, then the ending on `*host`: the normal one after they
// return, the report and the ending after a fatal stop or when memory runs
// out. The steps may point `host` at another (--atomic's replacing host,
// in front of the one before), on which the ending then is.
int runthenend(host::Host* const& host, const std::function<void()>& steps);

// The run that not even its start can have memory for: the "Out of memory"
// report and the ending of a failed run, on the host given.
int outofmemoryatstart(host::Host& host, const std::vector<std::string>& args);

}  // namespace corvane

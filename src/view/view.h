// The corvane-view program: reads a bulletin, renders it in the form the
// command line asks for, and writes it out. It only reads the bulletin.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"

namespace corvane::view {

// Runs the viewer through the host with the arguments after the program
// name and gives its exit status; throws Failure (status 1 a file failed, 2 a
// bad command line).
int runviewer(host::Host& host, const std::vector<std::string>& args);

}  // namespace corvane::view

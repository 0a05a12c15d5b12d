// The corvane-view program: reads a bulletin, renders it in the form the
// command line asks for, and writes it out. It only reads the bulletin.
#pragma once

#include <string>
#include <vector>

namespace corvane::view {

constexpr int kExitDone = 0;
constexpr int kExitFileFailed = 1;
constexpr int kExitBadCommandLine = 2;

// Runs the viewer with the arguments after the program name and gives its
// exit status; a failure is one line on standard error.
int runviewer(const std::vector<std::string>& args);

}  // namespace corvane::view

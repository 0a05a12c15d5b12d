// The corvane-view program: reads a bulletin, renders it in the form the
// command line asks for, and writes it out. It only reads the bulletin.
#pragma once

#include <string>
#include <vector>

namespace corvane::view {

// Runs the viewer with the arguments after the program name and gives its
// exit status; throws Failure (status 1 a file failed, 2 a bad command line).
int runviewer(const std::vector<std::string>& args);

}  // namespace corvane::view

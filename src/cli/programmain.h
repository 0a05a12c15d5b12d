// The main function of a companion program: the standard descriptors filled,
// the file-size signal ignored, and whatever escapes the program's own body
// (running out of memory included) one line on standard error and status 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

using CompanionBody = int (*)(const std::vector<std::string>& args);

int companionmain(std::string_view program, int argc, char** argv, CompanionBody body);

}  // namespace corvane

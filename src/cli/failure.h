// How a program's failure travels to its main: the exit status it ends with
// and one line that says why, without the program's name. A usage error
// (status 2) is told with the pointer to --help.
#pragma once

#include <string>
#include <utility>

namespace corvane {

// Exit statuses of all three programs.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// Nothing was done because another run held the board (EX_TEMPFAIL, which
// cron and systemd take for "try again later").
constexpr int kExitBusy = 75;

struct Failure {
  int status = kExitFailed;
  std::string message;
};

// A command line that cannot be obeyed.
inline Failure usageerror(std::string problem) { return {kExitUsage, std::move(problem)}; }

// A file or a value that the program could not read or write.
inline Failure failure(std::string message) { return {kExitFailed, std::move(message)}; }

}  // namespace corvane

// Test helpers: running a program as a child process, with its own working
// directory, environment and standard input, and capturing what it writes.
#pragma once

#include <string>
#include <vector>

namespace corvane::testing {

struct RunOptions {
  std::string cwd;                    // working directory ("" keeps the test's)
  std::vector<std::string> env;       // NAME=VALUE entries added to the environment
  std::vector<std::string> unsetenv;  // names removed from the environment
  std::string stdinbytes;             // fed to standard input (a pipe, then closed)
  bool stdinnull = true;              // standard input from /dev/null when no bytes
  std::vector<std::string> wrapper;   // e.g. {"setpriv", "--reuid=65534", ...}
  std::string shellprefix;            // e.g. "ulimit -S -n 8;": run through sh -c
  int timeoutseconds = 60;
};

struct RunResult {
  int status = -1;  // exit status, or 128 + signal number
  std::string out;  // standard output
  std::string err;  // standard error
};

RunResult runprogram(const std::string& program, const std::vector<std::string>& args,
                     const RunOptions& options = {});

// The corvane executable under test.
RunResult runcorvane(const std::vector<std::string>& args, const RunOptions& options = {});

// The path of the corvane executable under test.
std::string corvanepath();

// True when the command succeeds (used to probe for unshare, mount and the like).
bool commandworks(const std::string& shellcommand);

}  // namespace corvane::testing

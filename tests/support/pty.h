// Test helper: a program run on a real pseudo-terminal, with its output read
// from the terminal's far end, keys typed into it and its mode watched.
// Output processing is switched off on the terminal, so the output holds the
// very bytes the program wrote.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::testing {

struct PtyOptions {
  std::string cwd;               // working directory ("" keeps the test's)
  std::vector<std::string> env;  // NAME=VALUE entries added to the environment
  bool stdinnull = false;        // standard input from /dev/null, not the terminal
  std::string stdoutfile;        // standard output into this file, not the terminal
  std::string typeahead;         // keys in the terminal's input before the program starts
};

class PtySession {
 public:
  PtySession(const std::string& program, const std::vector<std::string>& args,
             const PtyOptions& options = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Reads the terminal until its output holds the text; false when the
  // program ends or the time runs out first.
  bool waitfor(std::string_view text, int timeoutms = 20000);

  // Reads the terminal until its mode passes the test; false when the
  // program ends or the time runs out first.
  bool waitformode(const std::function<bool(const termios&)>& test, int timeoutms = 20000);

  // Keeps reading for the given time; true when the program is still running.
  bool stillrunningafter(int milliseconds);

  void type(std::string_view keys);
  void signal(int number);

  // Waits for the end, reading the rest of the output: the exit status, or
  // 128 + the signal number, or -1 when the time runs out (the program is
  // then killed).
  int wait(int timeoutms = 20000);

  const std::string& output() const { return output_; }
  termios mode() const;  // the terminal's mode now
  termios startmode() const { return startmode_; }

 private:
  void readavailable(int timeoutms);
  bool reap(bool block);

  int master_ = -1;
  int slave_ = -1;  // kept open so that the mode can be read after the end
  pid_t pid_ = -1;
  int status_ = -1;  // set once the program has ended
  std::string output_;
  termios startmode_{};
};

// True when the terminal is in its ordinary line mode with echo.
bool iscooked(const termios& mode);

// True when two modes agree in every flag and in the read controls.
bool samemode(const termios& a, const termios& b);

}  // namespace corvane::testing

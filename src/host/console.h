// The console and the operator's channel: standard output, standard error,
// the terminal's colour and keys.
#pragma once

#include <string_view>

namespace corvane::host {

class Console {
 public:
  virtual ~Console() = default;

  // Whether the standard descriptor (0, 1 or 2) is a terminal; false for
  // anything else, a closed one included.
  virtual bool isterminal(int stream) = 0;
  // Writes the bytes to standard output whole (short writes and EINTR
  // continued). False where a write failed, with the system's error, or
  // wrote nothing (error untouched): the console is for people, and its
  // callers pass over that; the check's report on standard output does not.
  virtual bool writeconsole(std::string_view bytes, int& error) = 0;
  // Writes the text to standard error whole; a failure is ignored: standard
  // error is the last resort.
  virtual void writestandarderror(std::string_view text) = 0;
  // Records whether an SGR colour is in force on the terminal, so that the
  // end of the process, however it comes, can reset it.
  virtual void setcolourinforce(bool inforce) = 0;
  // Whether setcolourinforce last said a colour is in force.
  virtual bool colourinforce() = 0;
  // Waits that many milliseconds, going on where a signal interrupts it.
  virtual void pause(int milliseconds) = 0;
  // Discards typed-ahead input and reads one key from standard input without
  // echo, with the terminal's mode restored afterwards. Returns at once
  // where standard input is no terminal; a failed read is not reported.
  virtual void readkey() = 0;
};

}  // namespace corvane::host

// Fatal errors: the one way a failing operation ends the run. An operation
// that fails calls fatal(); the run's caller catches the FatalError and turns
// it into the report and the ending (see ending.h).
#pragma once

#include <string>

#include "io/messages.h"

namespace corvane {

// The place in the program's own code that asked for an operation. Public
// operations take it as a defaulted last argument, `Where where =
// Where::current()`, so a failure is reported at the request that led to it.
// (The compiler's built-ins give the caller's file and line, as
// std::source_location would; libstdc++ 12 offers that one to g++ only.)
class Where {
 public:
  static constexpr Where current(const char* file = __builtin_FILE(),
                                 unsigned line = __builtin_LINE()) noexcept {
    Where where;
    where.file_ = file;
    where.line_ = line;
    return where;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr unsigned line() const noexcept { return line_; }

 private:
  const char* file_ = "";
  unsigned line_ = 0;
};

// What fatal() throws: the error number and the request that failed.
struct FatalError {
  int number;
  Where where;
};

[[noreturn]] void fatal(int number, Where where = Where::current());

// The nine-character location of a request: a number for its source file and
// its line, four upper-case hexadecimal digits each, joined by a colon.
std::string locationtext(const Where& where);

// The whole report line as written to standard output: CR LF, the text,
// " in module CORVANE  at address ", the location, CR LF.
std::string reporttext(int number, const Where& where);

}  // namespace corvane

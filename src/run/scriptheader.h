// The script's four header lines, read once at the start of the run.
#pragma once

#include <string>

#include "host/host.h"
#include "io/fatal.h"

namespace corvane {

struct ScriptHeader {
  std::string bbsname;   // the board's name, shown in the title box
  std::string bbspath;   // prefix of the user file's and the mail list's names
  std::string outfile;   // the bulletin file to write
  std::string reserved;  // read and ignored
};

// The script's lines by number (from 1), as the explanation of a stop names them.
namespace headerline {
constexpr int bbsname = 1;
constexpr int bbspath = 2;
constexpr int outfile = 3;
constexpr int count = 4;
}  // namespace headerline

// Reads the four header lines from the open script channel, without an end
// test: a missing line stops the run with "Input past end of file". Each
// line's warnings are given as it is read.
ScriptHeader readscriptheader(host::Host& host, int channel, Where where = Where::current());

}  // namespace corvane

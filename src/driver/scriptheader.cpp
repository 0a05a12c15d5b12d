// The script header: read from the script, kept for the run.
#include "driver/scriptheader.h"

#include "io/textfile.h"

namespace corvane {

namespace {

ScriptHeader& runheader() {
  static ScriptHeader header;
  return header;
}

}  // namespace

ScriptHeader readscriptheader(int channel, Where where) {
  ScriptHeader header;
  header.bbsname = readline(channel, where);
  header.bbspath = readline(channel, where);
  header.outfile = readline(channel, where);
  header.reserved = readline(channel, where);
  return header;
}

const ScriptHeader& scriptheader() { return runheader(); }

void setscriptheader(const ScriptHeader& header) { runheader() = header; }

}  // namespace corvane

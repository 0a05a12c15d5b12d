// The script header, read from the script.
#include "driver/scriptheader.h"

#include "io/textfile.h"

namespace corvane {

ScriptHeader readscriptheader(int channel, Where where) {
  ScriptHeader header;
  header.bbsname = readline(channel, where);
  header.bbspath = readline(channel, where);
  header.outfile = readline(channel, where);
  header.reserved = readline(channel, where);
  return header;
}

}  // namespace corvane

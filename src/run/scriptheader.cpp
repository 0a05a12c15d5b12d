// The script header, read from the script.
#include "run/scriptheader.h"

#include "io/textfile.h"
#include "run/currentstep.h"
#include "run/warnings.h"

namespace corvane {

ScriptHeader readscriptheader(host::Host& host, int channel, Where where) {
  ScriptHeader header;
  std::string* const lines[headerline::count] = {&header.bbsname, &header.bbspath, &header.outfile,
                                                 &header.reserved};
  for (int number = 1; number <= headerline::count; ++number) {
    // Noted before the read, since a missing line stops the run there.
    notestep(Step::header, number);
    *lines[number - 1] = readline(channel, where);
    warnline(host, number, *lines[number - 1]);
  }
  return header;
}

}  // namespace corvane

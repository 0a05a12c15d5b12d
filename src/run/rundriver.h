// The run from banner to greeting: the script's header, the user file and
// the bulletin opened in that order, the title block, one command per
// further script line, the footer, and the greeting of the user of record 1.
#pragma once

#include <optional>
#include <string>

#include "host/host.h"
#include "page/colourcodes.h"
#include "users/family.h"

namespace corvane {

// The script a run reads: the command tail names it, its letters as typed
// (the lookup ignores case, but an entry spelt as typed wins); an empty one
// or blanks only mean corvane.dat. The tail is used as it stands, trailing
// blanks and all.
std::string scriptname();

// What the command line chose for the run.
struct RunChoices {
  // How long, in seconds, to wait for another run that holds the same
  // directories: 0 not at all, host::kWaitForever until it ends.
  int wait = host::kWaitForever;
  bool atomic = false;              // the files written put in place only at a normal end
  std::optional<host::Date> today;  // the day taken as today; the clock's when unset
  bool readonlyusers = false;       // the user file opened for reading only
  const Family* board = nullptr;    // the board family whose user file is read; VBBS's when none
  CodeSet codes = CodeSet::vbbs;    // the colour codes the page is written in
};

// Every failure ends the run through fatal(); the caller then runs the
// ending (endnormally() after a normal return). Throws RunInUse when it may not
// wait for another run, or not so long. It runs on the host given, or under
// --atomic on the replacing host it puts in front of it; `runhost` is set to
// the one it runs on before anything else, for the ending to run on too
// (runscript): --atomic's replacing must stand until then.
void rundriver(host::Host& given, const RunChoices& choices, host::Host*& runhost);

}  // namespace corvane

// The run from banner to greeting: the script's header, the user file and
// the bulletin opened in that order, the title block, one command per
// further script line, the footer, and the greeting of the user of record 1.
#pragma once

#include <string>

#include "page/colourcodes.h"

namespace corvane {

// The script a run reads: the command tail names it; an empty one or blanks
// only mean corvane.dat. The tail is used as it stands, trailing blanks and
// all.
std::string scriptname();

// What the command line chose for the run.
struct RunChoices {
  bool wait = true;               // for another run that holds the same directories
  bool atomic = false;            // the files written put in place only at a normal end
  CodeSet codes = CodeSet::vbbs;  // the colour codes the page is written in
};

// Every failure ends the run through fatal(); the caller then runs the
// ending (finish() after a normal return). Throws RunInUse when it may not
// wait for another run.
void rundriver(const RunChoices& choices = {});

}  // namespace corvane

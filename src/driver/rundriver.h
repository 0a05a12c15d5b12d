// The run from banner to greeting: the script's header, the user file and
// the bulletin opened in that order, the title block, one command per
// further script line, the footer, and the greeting of the user of record 1.
#pragma once

namespace corvane {

// Every failure ends the run through fatal(); the caller then runs the
// ending (finish() after a normal return).
void rundriver();

}  // namespace corvane

// The first step of the process, before the command line is read or any file
// is opened: what must hold for the run to be safe at all.
#pragma once

namespace corvane {

// Fills closed standard descriptors with /dev/null, so that no file of the
// run takes their place, and sets the memory floor. Where no memory can be
// had at all, ends the process with the "Out of memory" report and the
// ending of any failed run.
void safestart(int argc, const char* const* argv);

}  // namespace corvane

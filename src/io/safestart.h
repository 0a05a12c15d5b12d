// The first step of the process, before the command line is read or any file
// is opened: what must hold for the run to be safe at all.
#pragma once

namespace corvane {

// Fills closed standard descriptors with /dev/null, so that no file of the
// run takes their place.
void safestart(int argc, const char* const* argv);

}  // namespace corvane

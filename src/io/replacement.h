// Files written whole or not at all (--atomic). While replacing is on, a
// table stands in front of the host's: a regular file opened to be written
// is written under a temporary name beside its target, and until the run
// ends that temporary file is what the target's name, any other name of the
// target's file and the listing of its directory lead to. The temporary
// files take their targets' places only at the normal end of the run; after
// a failure they are removed and the targets stay as they were. The rest of
// the file layer knows nothing of it.
#pragma once

namespace corvane {

// Puts the replacing table in front of the one in use, or takes it away.
void setreplacing(bool on);
bool replacing();

// Puts each temporary file in its target's place, in the order they were
// opened. A failure is fatal; what is not yet in place is left to
// discardreplacements().
void commitreplacements();

// Removes the temporary files not put in place.
void discardreplacements();

}  // namespace corvane

// Files written whole or not at all (--atomic): a file opened for writing as
// text is written under a temporary name beside its target, and all of them
// are put in their targets' places only at the normal end of the run; after
// a failure they are removed and the targets stay as they were.
#pragma once

#include <memory>

#include "io/fatal.h"
#include "io/filename.h"
#include "io/openfile.h"

namespace corvane {

void setreplacing(bool on);
bool replacing();

// Opens a temporary file for writing beside the path's host file (beside the
// file a symbolic link leads to), the target checked first as an opening for
// writing checks it. The open file bears the target's identity, and a target
// that exists lends it its mode (and its owner and group, as root). A target
// that is no regular file (a device, a FIFO) is opened to be written in place.
std::unique_ptr<OpenFile> openreplacement(const FullPath& path, Where where);

// Opens the path's file for reading; a file written earlier in the run and
// not yet in its place is read from its temporary file.
std::unique_ptr<OpenFile> openreplacedforreading(const FullPath& path, Where where);

// Puts each temporary file in its target's place, in the order they were
// opened. A failure is fatal; what is not yet in place is left to
// discardreplacements().
void commitreplacements();

// Removes the temporary files not put in place.
void discardreplacements();

}  // namespace corvane

// The real system's guard for the standard descriptors: a process started with
// 0, 1 or 2 closed would hand that number to the first file it opens, and the
// console's text or the report would then land in that file.
#pragma once

namespace corvane::host {

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null (0 for
// reading, 1 and 2 for writing). Called before anything opens a file. Where
// not even that can be had, the process ends at once with status 1, before
// it has opened or written anything.
void fillstandardstreams();

}  // namespace corvane::host

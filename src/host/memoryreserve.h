// The host layer's memory reserve: address space that comes with the
// program's image, so that a process that starts at all holds it, and that
// is given back to the system when memory runs out, so that the end of the
// run (the exception that carries the failure, the report, the closing of
// every file) still finds memory to be made with.
#pragma once

namespace corvane::host {

// Gives the reserve back to the system, once; later calls do nothing.
void releasereserve();

}  // namespace corvane::host

// Closing files of every kind: one channel, or all of them at the end.
#pragma once

#include "io/fatal.h"

namespace corvane {

// Frees the channel; a text file being written has its pending bytes written
// out first. A channel that is not open is passed over.
void closefile(int channel, Where where = Where::current());

// Closes every channel still open, as closefile does. A close that fails gives
// its file up (its channel is free) before fatal() is called, so calling
// closeall() again goes on with the files that remain.
void closeall(Where where = Where::current());

}  // namespace corvane

// Writing out what a text file being written still holds: the pending cut of
// the old content and the last partial block. Used when the file is closed.
#pragma once

#include "io/channels.h"

namespace corvane {

void flushtext(int channel, OpenFile& file, Where where);

}  // namespace corvane

// Today's date as the system gives it, in the form mm-dd-yyyy.
#pragma once

#include <string>

namespace corvane {

// The clock is read at every call, so a walk that asks once per record sees
// the date change at the record where it changes; the text is made again
// only when the clock's second has moved since the last call.
const std::string& datetext();

}  // namespace corvane

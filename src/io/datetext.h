// Today's date as the system gives it, in the form mm-dd-yyyy.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// The clock is read at every call, so a walk that asks once per record sees
// the date change at the record where it changes; the text is made again
// only when the clock's second has moved since the last call.
const std::string& datetext();

// The text at a second of the clock that the caller has read (host::
// clockseconds): for a caller that keeps what it read from the text while
// the second stays the same.
const std::string& datetextat(int64_t second);

}  // namespace corvane

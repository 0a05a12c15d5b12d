// Today's date as the system gives it (or as the run was told it), in the
// form mm-dd-yyyy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/surroundings.h"

namespace corvane {

// The clock is read at every call, so a walk that asks once per record sees
// the date change at the record where it changes; the text is made again
// only when the clock's second has moved since the last call.
const std::string& datetext(host::Surroundings& surroundings);

// The text at a second of the clock that the caller has read
// (Surroundings::clockseconds): for a caller that keeps what it read from
// the text while the second stays the same.
const std::string& datetextat(host::Surroundings& surroundings, int64_t second);

// The day the run takes as today from now on, whatever the clock says (a
// preview of another day's page); nothing gives the clock's day back. The
// clock's seconds are read as before, for every other use.
void settoday(const std::optional<host::Date>& day);

}  // namespace corvane

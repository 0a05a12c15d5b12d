// The calendar date in Coordinated Universal Time, for dates that must not
// depend on the machine's time zone (a reproducible build's time stamp).
#pragma once

#include <cstdint>

#include "host/files.h"

namespace corvane::host {

// The UTC date at a second since 1970.
Date utcdate(int64_t seconds);

}  // namespace corvane::host

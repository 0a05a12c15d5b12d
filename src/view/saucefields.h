// What the SAUCE record of a bulletin's ANSI art says: the texts of the
// command line in code page 437, cut to their fields; the date; and the
// art's size and lines, with the font's letter spacing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/host.h"
#include "view/options.h"
#include "view/sauce.h"

namespace corvane::view {

// The record of art of `artsize` bytes and `lines` lines, its date told by
// the host's surroundings. A text with characters that code page 437 lacks,
// or longer than its field, is told in a warning on the host's standard
// error. Throws Failure for a SOURCE_DATE_EPOCH that is no number of seconds.
SauceRecord bulletinsauce(host::Host& host, const ViewOptions& options,
                          std::optional<int64_t> modified, uint64_t artsize, uint64_t lines);

// CCYYMMDD: the UTC day of SOURCE_DATE_EPOCH when it is set, for output that
// the same input always gives alike; otherwise the local day of the
// bulletin's last change (`modified`), or today for standard input.
std::string saucedate(host::Surroundings& surroundings, std::optional<int64_t> modified);

}  // namespace corvane::view

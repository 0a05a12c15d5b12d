// Text inclusion: literal lines on the page. addfile copies a text file into
// the body, one body line per line of the file; blank writes an empty one.
#pragma once

#include <string_view>

#include "host/host.h"

namespace corvane {

// The script commands' handlers, named after their keywords.
namespace keyword {

// Each line of the file, cut to its first 70 bytes (bytes, not columns: a
// line with colour codes shows fewer), becomes one body line.
void addfile(host::Host& host, std::string_view name);

// One body line with empty text.
void blank(host::Host& host);

}  // namespace keyword

}  // namespace corvane

// A line that is no command whose argument names a file that exists
// ("include news.txt", "subscriberlist data\subs.lst"): the file was probably
// meant to be read, and the run passes it by.
#pragma once

#include <optional>
#include <string_view>

#include "host/host.h"
#include "run/warningnames.h"

namespace corvane {

// The warning of such a line, found through the run's own name rules and
// resolution (creating nothing); nothing for a command, a plain note, a
// line with LF ends in it, or an argument that names no existing file.
std::optional<Warning> skippedfilewarning(host::Host& host, std::string_view line);

}  // namespace corvane

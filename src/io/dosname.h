// Host names seen as DOS sees them: whether a host entry has a valid 8.3
// name, and whether it matches a pattern of * and ? as DOS matches them
// (each of the 8 name and 3 extension places compared, * filling the rest of
// its part with ?).
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The 11 places of a name (8 + 3, blank-padded, upper-cased), or "" when
// the name is not a valid 8.3 name.
std::string paddeddosname(std::string_view name);

// True when the host entry's name matches the pattern (itself an 8.3 name
// as the file-name rules left it).
bool matchespattern(std::string_view pattern, std::string_view name);

}  // namespace corvane

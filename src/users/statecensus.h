// The state census: from how many different states the users call. Each
// user's state field becomes a code of at most two letters; the distinct
// codes are kept in the scratch record file bbsdata.tmp while the user file
// is walked, and counted.
#pragma once

#include <string>
#include <string_view>

#include "host/host.h"

namespace corvane {

// The scratch file, in the current directory.
constexpr std::string_view kScratchFileName = "bbsdata.tmp";

// The code of a 3-byte state field: of its bytes up to the length the field
// has once its end blanks are removed, those from 65 to 122 (A-Z, the six
// bytes between, a-z), at most the first two. Case is kept.
std::string statecode(std::string_view field);

// The script commands' handlers, named after their keywords.
namespace keyword {

// One sentence: the number of distinct codes. The scratch file in the
// current directory is created or taken over, written one record per new
// code, closed and deleted; a failure on the way may leave it behind.
void statestat(host::Host& host);

}  // namespace keyword

}  // namespace corvane

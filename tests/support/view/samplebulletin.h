// The viewer's test bulletin: a whole page as corvane writes it, and the
// fixture file that holds the same bytes.
#pragma once

#include <string>

namespace corvane::view::testing {

// The page that the fixture file sample.bul holds.
std::string representativebulletin();

// The fixture's path in the source tree.
std::string samplefixturepath();

}  // namespace corvane::view::testing

// Today's date as the system gives it, in the form mm-dd-yyyy.
#pragma once

#include <string>

namespace corvane {

// Read afresh at every call, from the local time of the process.
std::string datetext();

}  // namespace corvane

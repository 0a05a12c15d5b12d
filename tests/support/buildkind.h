// Test helpers: what the program under test is built and run with, for the
// tests whose mechanism a sanitizer or memcheck changes.
#pragma once

#include <cstdlib>

namespace corvane::testing {

// True in a build with AddressSanitizer (the tests share the program's flags).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
constexpr bool kSanitizedBuild = __has_feature(address_sanitizer);
#else
constexpr bool kSanitizedBuild = false;
#endif

// True when the tests and the programs they start run under memcheck.
inline bool undermemcheck() { return std::getenv("CORVANE_UNDER_VALGRIND") != nullptr; }

}  // namespace corvane::testing

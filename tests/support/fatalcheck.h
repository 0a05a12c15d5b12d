// Test helper: the error number with which an action ends the run.
#pragma once

#include <functional>

namespace corvane::testing {

// The number of the FatalError that the action throws, or 0 when it returns.
int fatalnumber(const std::function<void()>& action);

}  // namespace corvane::testing

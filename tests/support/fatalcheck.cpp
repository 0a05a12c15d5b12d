// The error number with which an action ends the run.
#include "support/fatalcheck.h"

#include "io/fatal.h"

namespace corvane::testing {

int fatalnumber(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& error) {
    return error.number;
  }
  return 0;
}

}  // namespace corvane::testing

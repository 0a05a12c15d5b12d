// The error number of a failed system call, kept for the caller: the host
// files' one way of turning -1 and errno into the `error` of their calls.
#pragma once

#include <cerrno>

namespace corvane::host {

// The result of a call that returns -1 with errno on failure, errno given
// in `error` then.
template <typename Result>
Result checked(Result result, int& error) {
  if (result < 0) error = errno;
  return result;
}

}  // namespace corvane::host

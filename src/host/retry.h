// The host layer's one retry of a system call that a signal interrupted: the
// call is repeated while it fails with EINTR. Only the host files use it.
#pragma once

#include <cerrno>

namespace corvane::host {

// Runs `call` (returning a negative value on failure, with errno set) until it
// succeeds or fails for another reason; the last result is returned.
template <typename Call>
auto retried(Call call) {
  auto result = call();
  while (result < 0 && errno == EINTR) result = call();
  return result;
}

}  // namespace corvane::host

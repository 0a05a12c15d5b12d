// Whether this process may act as the owner of another user's file, as the
// kernel decides it for the sticky bit's rule and for a change of mode.
#pragma once

#include <cstdint>

namespace corvane::host {

// CAP_FOWNER in the effective set, over a file whose owner is known in the
// process's user namespace (one the namespace does not map shows as the
// overflow user, and no capability of the namespace reaches it).
bool actsasowner(uint64_t user);

}  // namespace corvane::host

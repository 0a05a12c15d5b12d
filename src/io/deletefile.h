// Deleting files by name or pattern: every ordinary file that matches goes,
// unless a channel holds it or it has the read-only attribute.
#pragma once

#include <string_view>

#include "host/host.h"
#include "io/fatal.h"

namespace corvane {

// Deletes every file that the name matches; the last component may be a
// pattern of * and ?, matched as DOS matches 8.3 names.
void deletefile(host::Host& host, std::string_view name, Where where = Where::current());

}  // namespace corvane

// The names --atomic gives its files beside a target: the temporary file a
// run writes, and the second name that keeps the old file while the run's
// files are put in place. A leading dot and a length beyond 8.3 keep them
// from ever meeting a board file; the process id and a count tell runs and
// files apart, and let a later run tell the names of a run that is gone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

enum class TemporaryKind { written, keptold };

// ".TARGET.corvane-PID-COUNT", and that with ".old" for the old file kept.
std::string temporaryname(std::string_view target, long pid, int count);
std::string keptoldname(std::string_view temporary);

struct TemporaryName {
  std::string target;
  long pid = 0;
  TemporaryKind kind = TemporaryKind::written;
};

// What a directory entry is, when it is one of these names.
std::optional<TemporaryName> parsetemporaryname(std::string_view name);

}  // namespace corvane

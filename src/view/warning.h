// A warning of corvane-view on standard error: "corvane-view: warning: TEXT".
// The run goes on; what the warning says is already made safe to show.
#pragma once

#include <string>

#include "cli/optionparser.h"
#include "cli/programs.h"

namespace corvane::view {

inline void warn(host::Console& console, const std::string& text) {
  reportfailure(kCorvaneView, "warning: " + text, console);
}

}  // namespace corvane::view

// The program's version text, shown in the banner and by --version.
#pragma once

namespace corvane {

constexpr const char* kVersionText = "2.0b";

}  // namespace corvane

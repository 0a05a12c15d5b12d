// The program's version text, shown in the banner and by --version, and what
// --version and --help add to it: the copyright and licence (as LICENSE gives
// them) and where to report bugs (the Upstream-Contact of the package's
// copyright file).
#pragma once

namespace corvane {

constexpr const char* kVersionText = "2.0b";

constexpr const char* kCopyrightLine = "Copyright (c) 2026 The Corvane developers";
constexpr const char* kLicenceLine =
    "License: MIT <https://opensource.org/license/mit>; there is NO WARRANTY.";
constexpr const char* kBugAddress = "corvane@example.org";

}  // namespace corvane

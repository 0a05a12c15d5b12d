// The names of the three programs, as their messages and --version give them.
#pragma once

#include <string_view>

namespace corvane {

inline constexpr std::string_view kCorvane = "corvane";
inline constexpr std::string_view kCorvaneUsers = "corvane-users";
inline constexpr std::string_view kCorvaneView = "corvane-view";

}  // namespace corvane

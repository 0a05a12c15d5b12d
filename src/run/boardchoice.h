// The board family a run reads: --board's, else the environment's
// CORVANE_BOARD (for cron lines and units), else VBBS.
#pragma once

#include <string_view>

#include "host/surroundings.h"
#include "users/family.h"

namespace corvane {

constexpr const char* kBoardVariable = "CORVANE_BOARD";

// The family named (--board's argument, "" when not given; then the
// surroundings' CORVANE_BOARD), nullptr for VBBS. A name that is no family
// is a usage error (Failure).
const Family* boardchoice(std::string_view given, host::Surroundings& surroundings);

}  // namespace corvane

// The board families that --board takes, each defined in the file named
// after it. A new family is a file that fills one Family and a row here.
#pragma once

#include <span>
#include <string_view>

#include "users/family.h"

namespace corvane {

extern const Family kWwiv;
extern const Family kSynchronet;
extern const Family kRemoteAccess;
extern const Family kRenegade;
extern const Family kMystic;

// Every family, in the order the help and the manual name them.
std::span<const Family* const> families();

// The family of the name (as --board spells it: lower case), or nullptr.
const Family* findfamily(std::string_view name);

// The name of VBBS, the board of userfile.dat, which is no Family.
constexpr std::string_view kVbbsBoard = "vbbs";

}  // namespace corvane

// Telling a user file that is plainly another board family's than the one
// corvane-users was given (a Renegade USERS.DAT dumped or made without
// --board, a Mystic users.dat given --board=renegade): by the signs corvane
// reads in such a file, where its size is no whole number of the given
// family's records.
#pragma once

#include <string>

#include "host/filesystem.h"
#include "users/family.h"

namespace corvane::usertable {

struct OtherFamily {
  const Family* family = nullptr;  // nullptr when the file is not plainly another's
  std::string told;                // "PATH is a FAMILY board's FILE, not ... (SIGN)"
};

// The family whose file `path` of `files` plainly is instead of `board`'s
// (nullptr for VBBS); no family when it is not, or when the file cannot be
// read.
OtherFamily otherfamily(host::FileSystem& files, const std::string& path, const Family* board);

}  // namespace corvane::usertable

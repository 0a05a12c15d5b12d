// A board family's index of its users' names beside the user file
// (RemoteAccess's USERSIDX.BBS, Synchronet's name.dat, Renegade's
// USERS.IDX), which the board reads to find a user by name and which make
// does not rewrite.
#pragma once

#include <string>

#include "host/filesystem.h"
#include "users/family.h"

namespace corvane::usertable {

// The warning for an index beside the user file at `path` of `files` that
// no longer matches it, once make gave users other names or added users; ""
// when the family keeps no such index or none is there.
std::string staleindexwarning(host::FileSystem& files, const Family& family,
                              const std::string& path);

}  // namespace corvane::usertable

// The two commands of corvane-users, each with its operands after the
// command's name. Both throw Failure.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "users/family.h"
#include "usertable.h"

namespace corvane::usertable {

// The options that the commands take.
struct UsersOptions {
  bool fresh = false;  // --new: make builds the file from the table alone
  TextCode code = TextCode::bytes;
  const Family* board = nullptr;  // --board: the family's user file, VBBS's when none
};

// make TABLE USERFILE: the user file written from the users table through
// the host; for a family with a companion file beside USERFILE, that file
// too.
void make(host::Host& host, const UsersOptions& options, const std::vector<std::string>& operands);

// dump USERFILE: the user file printed as a users table on the host's
// standard output.
void dump(host::Host& host, const UsersOptions& options, const std::vector<std::string>& operands);

}  // namespace corvane::usertable

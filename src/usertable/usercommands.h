// The two commands of corvane-users, each with its operands after the
// command's name. Both throw Failure.
#pragma once

#include <string>
#include <vector>

#include "usertable.h"

namespace corvane::usertable {

// The options that the commands take.
struct UsersOptions {
  bool fresh = false;  // --new: make builds the file from the table alone
  TextCode code = TextCode::bytes;
};

// make TABLE USERFILE: the user file written from the users table.
void make(const UsersOptions& options, const std::vector<std::string>& operands);

// dump USERFILE: the user file printed as a users table.
void dump(const UsersOptions& options, const std::vector<std::string>& operands);

}  // namespace corvane::usertable

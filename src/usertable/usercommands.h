// The two commands of corvane-users, each with its operands after the
// command's name. Both throw Failure.
#pragma once

#include <string>
#include <vector>

namespace corvane::usertable {

// make TABLE USERFILE: the user file written from the users table.
void make(const std::vector<std::string>& operands);

// dump USERFILE: the user file printed as a users table.
void dump(const std::vector<std::string>& operands);

}  // namespace corvane::usertable

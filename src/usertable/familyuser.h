// One user of a board family's file as corvane-users handles it: the
// user's record and, where the family has a companion file that is there
// (ProBoard's USERSPB.BBS beside USERS.BBS), the companion's record, read
// as the model's fields through the family's decoders.
#pragma once

#include <cstdint>
#include <string>

#include "users/family.h"
#include "users/userrecord.h"

namespace corvane::usertable {

struct FamilyUser {
  std::string record;     // the family's record length
  std::string companion;  // the companion's record length, when withcompanion
  bool withcompanion = false;
};

// The record of a user the family's file does not have yet: zeros, or for
// a line of text fields an empty line whose first field is the user's
// number.
std::string newrecord(const Family& family, uint64_t number);

// The model's fields as the family's reader finds them in the user's bytes.
UserRecord readuser(const Family& family, const FamilyUser& user);

// The fields that the family keeps for this user, a bit each.
uint32_t keptfields(const Family& family, bool withcompanion);

}  // namespace corvane::usertable

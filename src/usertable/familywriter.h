// A board family's user written from a line of a users table: each field
// the line gives and the family keeps, in the family's encoding, over the
// user's old bytes, which stay as they are wherever no field is written.
#pragma once

#include <string>

#include "familyuser.h"
#include "users/family.h"
#include "usertable.h"

namespace corvane::usertable {

// Writes the row's fields into the user's bytes. A field is written only
// where the old bytes read as another value, so a field that reads as the
// table gives it keeps its bytes. What cannot be stored so that the
// family's reader reads it back as the table gives it is not written and
// is returned, a sentence a field joined by "; " ("" when all was written).
std::string writeuser(const Family& family, const TableRow& row, FamilyUser& user);

}  // namespace corvane::usertable

// The cells of a users table: text cells with \xHH escapes for the bytes
// that cannot stand plainly, and whole-number cells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "users/userrecord.h"

namespace corvane::usertable {

// The bytes a text cell stands for; throws TableError on a bad escape or a
// text wider than the field.
std::string decodetext(std::string_view cell, const UserField& field, int line);

// A text field as a cell: trailing blanks (the padding) dropped, the bytes
// that could not be read back plainly written as \xHH.
std::string encodetext(std::string_view bytes);

// The value of a whole-number cell; throws TableError when it is not a
// whole number or lies outside the field's range.
int32_t decodeinteger(std::string_view cell, const UserField& field, int line);

}  // namespace corvane::usertable

// The cells of a users table: text cells with \xHH escapes for the bytes
// that cannot stand plainly, in code page 437 or in UTF-8, whole-number
// cells and record numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "usertable.h"

namespace corvane::usertable {

// The bytes a text cell stands for; throws TableError on a bad escape, a
// text wider than the field, and in UTF-8 on bytes that are no UTF-8 or a
// character that code page 437 lacks. `heldutf8` tells whether a cell read
// as bytes holds a UTF-8 character of two bytes or more.
std::string decodetext(std::string_view cell, const UserField& field, int line, TextCode code,
                       bool& heldutf8);

// A text field as a cell: trailing blanks (the padding) dropped, the bytes
// that could not be read back plainly written as \xHH.
std::string encodetext(std::string_view bytes, TextCode code);

// The value of a whole-number cell; throws TableError when it is not a
// whole number or lies outside the field's range.
int32_t decodeinteger(std::string_view cell, const UserField& field, int line);

// The number of a record cell, 1 or more; throws TableError otherwise.
uint64_t decoderecord(std::string_view cell, int line);

// The characters of a cell as a terminal shows them, for the alignment.
size_t cellwidth(std::string_view cell);

}  // namespace corvane::usertable

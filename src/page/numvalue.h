// Reading a number from text: script arguments, list numbers, date fields.
#pragma once

#include <string_view>

#include "io/fatal.h"

namespace corvane {

// The value of the number at the start of the text, as a double: a decimal
// number (blanks, tabs, line ends ignored; E or D exponent; 18 significant
// digits), or after "&" a hexadecimal (&H) or octal number. Text that is not
// a number gives 0. "Overflow" for a value at or beyond the largest double or
// a radix number of more than 32 bits; "Type mismatch" for a "%" or "&" mark
// the number does not fit.
double numvalue(std::string_view text, Where where = Where::current());

// True when numvalue finds digits in the text: a decimal mantissa with at
// least one digit, or a radix digit after "&". Text without any reads as 0
// (or stops the run at a type mark). Never fails.
bool holdsnumber(std::string_view text);

// What numvalue leaves unread: the end of the text after the number, its
// type mark and the blanks it skips there, which changes nothing of the
// value. Never fails.
std::string_view leftafternumber(std::string_view text);

}  // namespace corvane

// The comment line with which dump names the board family whose file a
// table shows, and its reading back by make, which refuses a table of one
// family laid over another's records.
#pragma once

#include <string>
#include <string_view>

#include "users/family.h"

namespace corvane::usertable {

// "# A FAMILY board's user file, read as the fields above;", the start of
// the note.
std::string familynote(std::string_view family);

// The family that a comment line names as dump writes it, "" for another
// comment.
std::string_view notedfamily(std::string_view comment);

// "VBBS's userfile.dat" for nullptr, else "a FAMILY board's FILE".
std::string familyfiletext(const Family* board);

}  // namespace corvane::usertable

// The files of corvane-users: a users table read a line at a time, so that
// memory stays bounded by the longest line a table can have, and whole files
// written and read through the host layer.
#pragma once

#include <string>
#include <string_view>

#include "cli/failure.h"
#include "usertable.h"

namespace corvane::usertable {

// No table line is longer: a row's widest cells, every byte escaped, fill a
// few hundred bytes, so a longer line means the file is no table.
constexpr size_t kLongestTableLine = 64 * 1024;

// Hands every line of the file to the reader. Throws Failure, and
// TableError for a line longer than kLongestTableLine.
void readtablefile(const std::string& path, TableReader& reader);

// Throw Failure, naming the file as the user gave it ("standard output" for
// that) and the system's error.
std::string readuserfile(const std::string& path);
void writeuserfile(const std::string& path, std::string_view bytes);
void writestandardoutput(std::string_view text);

}  // namespace corvane::usertable

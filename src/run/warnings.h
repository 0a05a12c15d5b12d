// Warnings about a script that runs but may not do what was meant: a skipped
// line that looks like a command, a numeric argument that holds no number, a
// user file created empty, a byte-order mark, LF line ends, a bbspath
// without its separator. The run writes them to standard error as it meets
// them; the check lists them with the rest. Neither changes what a run does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "run/scriptheader.h"

namespace corvane {

// Finds the warnings of a script's lines, given in order from line 1 (lines
// 1 to 4 are the header, the others commands). LF line ends are told once.
class ScriptWarnings {
 public:
  std::vector<std::string> line(int number, std::string_view text);

 private:
  bool lineendstold_ = false;
};

// The warnings of one command line: a skipped line whose first word is
// close to a keyword, and a numeric argument with no number in it.
std::vector<std::string> commandwarnings(std::string_view line);

// The warning for a user file that is not there and is created empty.
std::string emptyuserfilewarning(std::string_view hostpath);

// "SCRIPT:LINE: warning: TEXT", the form of every warning (on standard
// error after "corvane: ").
std::string warningtext(std::string_view script, int line, std::string_view warning);

// The run's warnings, each written to standard error when it is found: a
// run begins with its script, and each line is looked at as it is read, from
// line 1 (lines 1 to 4 are the header, the others commands).
void warnscript(std::string_view script);
void warnline(int number, std::string_view text);

// Whether the user file of the bbspath is missing from its directory, asked
// before it is opened; after an opening that created it, the warning.
bool userfilemissing(std::string_view bbspath);
void warnusercreated(std::string_view bbspath);

// Under --atomic, a file replaced that has other names (hard links), told at
// the line that opens it: those names keep the old file.
std::string replacedlinkswarning(std::string_view hostpath, uint64_t othernames);
void warnreplacedlinks(const std::string& hostpath, uint64_t othernames);

}  // namespace corvane

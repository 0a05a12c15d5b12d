// Warnings about a script that runs but may not do what was meant: the
// command lines' (run/commandwarnings.h), a byte-order mark, LF line ends, a
// bbspath without its separator, and what the files the run opens reveal
// (run/filewarnings.h). The run writes them to standard error as it meets
// them, each cause once; the check lists them with the rest. Neither
// changes what a run does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "run/commandwarnings.h"
#include "run/scriptheader.h"
#include "run/warningnames.h"

namespace corvane {

// Finds the warnings of a script's lines, given in order from line 1 (lines
// 1 to 4 are the header, the others commands). LF line ends are told once,
// with the command that converts the script (`conversion`, "unix2dos" by
// default); a board's name in UTF-8 with the command that recodes the script
// (`recoding`, iconv's of corvane.dat by default).
class ScriptWarnings {
 public:
  explicit ScriptWarnings(std::function<std::string()> conversion = {},
                          std::function<std::string()> recoding = {})
      : conversion_(std::move(conversion)), recoding_(std::move(recoding)) {}
  std::vector<Warning> line(int number, std::string_view text);

 private:
  std::function<std::string()> conversion_;
  std::function<std::string()> recoding_;
  bool lineendstold_ = false;
};

// "SCRIPT:LINE: warning: [NAME] TEXT", the form of every warning (on
// standard error after "corvane: "), the script's name shown safely. The
// name comes first, so that a command at the end of the text can be pasted
// as the line's end.
std::string warningtext(std::string_view script, int line, WarningName name,
                        std::string_view warning);

// The run's warnings, each written to standard error when it is found: a
// run begins with its script, and each line is looked at as it is read, from
// line 1 (lines 1 to 4 are the header, the others commands).
void warnscript(host::Host& host, std::string_view script);
void warnline(host::Host& host, int number, std::string_view text);

// After the command of the line has run: what its page lines showed that the
// script cannot tell (a user's name written in UTF-8).
void warnshown(host::Host& host, int number);

// Writes a warning of the run about the script line. A warning that says
// what an earlier one of the run said, line apart, is not told again.
void warn(host::Host& host, int line, WarningName name, std::string_view warning);

// True the first time a cause is named in this run (a file's LF line ends,
// a name spelt in two cases), so that each is told once however many lines
// meet it; false after that.
bool firsttimefor(std::string_view cause);

// Under --atomic, a file replaced that has other names (hard links), told at
// the line that opens it: those names keep the old file.
std::string replacedlinkswarning(std::string_view hostpath, uint64_t othernames);
void warnreplacedlinks(host::Host& host, const std::string& hostpath, uint64_t othernames);

}  // namespace corvane

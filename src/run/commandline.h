// corvane's command line: its options as a table (the parser, --help and the
// manual page's test all read it) and what a command line asks for.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/optionparser.h"
#include "host/fileinfo.h"
#include "page/colourcodes.h"

namespace corvane {

enum class CorvaneOption {
  help,
  version,
  directory,
  nowait,
  wait,
  atomic,
  check,
  strict,
  tolerate,
  date,
  readonlyusers,
  board,
  codes,
};

// One row per option, in the order --help lists them; each row's key is a
// CorvaneOption.
std::span<const OptionRow> optiontable();

struct Invocation {
  bool help = false;
  bool version = false;
  std::vector<std::string> directories;  // -C, each relative to the one before
  int wait = host::kWaitForever;         // seconds, for another run that shares a directory
  bool atomic = false;                   // files written whole or not at all
  bool check = false;                    // the dry run alone
  bool strict = false;                   // the dry run first; a run only when it finds nothing
  std::vector<std::string> tolerated;    // warning names that the check lets pass
  std::optional<host::Date> today;       // the day the run takes as today (--date)
  bool readonlyusers = false;            // the user file opened for reading only
  std::string board;                     // --board's family as given, "" when not given
  std::optional<CodeSet> codes;          // --codes: the page's colour codes
  std::vector<std::string> tail;         // the operands, in order: they name the script
};

// The colour codes the page is written in: --codes, else those of the board
// family that the run reads ("vbbs", "mystic", ...), else VBBS's.
CodeSet pagecodes(const Invocation& line, std::string_view family);

// Reads the arguments after the program's name. Throws UsageError.
Invocation parsecommandline(const std::vector<std::string>& args);

// The date of a YYYY-MM-DD text, a day of the Gregorian calendar from year
// 1 to 9999; nothing for any other text.
std::optional<host::Date> calendardate(std::string_view text);

// The text of --help: usage, the script's layout with the keywords of the
// command table, and the options.
std::string helptext();

}  // namespace corvane

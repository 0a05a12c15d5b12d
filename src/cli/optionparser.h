// The command-line convention shared by corvane and its companions: options
// as a table of rows, read in the GNU manner (-x, -xVALUE, -x VALUE, --name,
// --name=VALUE, --name VALUE, a long name cut to any unique beginning, --
// ending the options), the usage-error text, the option lines of --help and
// its closing line, and the version text.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/failure.h"
#include "host/host.h"

namespace corvane {

struct OptionRow {
  int key;                    // the program's own name for the option
  char shortname;             // '\0' when it has none
  std::string_view longname;  // without the dashes; "" when it has none
  std::string_view argument;  // what its argument stands for ("DIR"); "" when it takes none
  std::string_view help;      // for --help; a line break in it is indented there
  bool emptyvalue = false;    // an empty argument is passed on, for the program to judge;
                              // otherwise it counts as a missing one
  size_t shortest = 1;        // the shortest beginning of longname that names it: more than
                              // one letter for an option whose first letters an older
                              // option's cut names already use
};

// An option as given: its row's key, its argument ("" when it takes none),
// and its name as messages give it ("-o", or "--output" also for --out).
struct GivenOption {
  int key;
  std::string value;
  std::string spelled;
};

struct ParsedArguments {
  std::vector<GivenOption> options;   // in the order given
  std::vector<std::string> operands;  // in the order given
};

// Whether the first operand ends the options (corvane: what follows the
// options is the command tail) or options and operands may mix.
enum class OperandOrder { optionsfirst, mixed };

// Reads the arguments after the program's name. "-" alone is an operand. An
// empty argument counts as a missing one, unless its row takes it. A long
// name that is the beginning of more than one row's is ambiguous. Throws a
// usage error (Failure) worded as GNU getopt_long words it.
ParsedArguments parsearguments(std::span<const OptionRow> table,
                               const std::vector<std::string>& args, OperandOrder order);

// "PROGRAM: PROBLEM" and the line that points to --help.
std::string usageerrortext(std::string_view program, std::string_view problem);

// One aligned entry per row: "  -C, --directory DIR  help".
std::string optionhelptext(std::span<const OptionRow> table);

// "PROGRAM VERSION", the same version for all three programs, then the
// copyright line and the licence line.
std::string versiontext(std::string_view program);

// The end of every program's --help: an empty line, then where to report bugs.
std::string bugreporttext();

// Writes --help or --version text to the host's standard output (a second
// open of it); a failure is one line on its standard error. Returns the exit
// status.
int printtostdout(std::string_view program, std::string_view text, host::Host& host);

// Writes "PROGRAM: MESSAGE" on the console's standard error.
void reportfailure(std::string_view program, std::string_view message, host::Console& console);

// Writes the usage-error text on the console's standard error.
void reportusage(std::string_view program, std::string_view problem, host::Console& console);

}  // namespace corvane

// corvane-users: makes a board's user file from a users table, and prints a
// user file as a users table, so test boards can be built and a real user
// file looked into.
#include <string>
#include <vector>

#include "cli/optionparser.h"
#include "cli/programmain.h"
#include "cli/programs.h"
#include "cli/quoting.h"
#include "usercommands.h"

namespace corvane::usertable {

namespace {

constexpr const char* kHelpText =
    "Usage: corvane-users make TABLE USERFILE\n"
    "       corvane-users dump USERFILE\n"
    "       corvane-users --help | --version\n"
    "\n"
    "make writes USERFILE (a VBBS userfile.dat of 1048-byte records) from the\n"
    "users table TABLE; dump prints the fields Corvane reads from USERFILE as\n"
    "such a table, one user a line, so that dump's output makes the same file.\n"
    "make writes the records to a new file beside USERFILE and renames it over\n"
    "the old one only when every record is written and synced: after any\n"
    "failure the old USERFILE is as it was. It refuses a USERFILE that is TABLE\n"
    "itself or that is read-only (its owner-write bit clear).\n"
    "\n"
    "The table is a text file. Lines that are empty or start with # are\n"
    "comments. The first other line is the header:\n"
    "\n"
    "  name | state | birthmonth | birthday | seclevel | timeonline | videomode | credits\n"
    "\n"
    "and every further line is one user record, in record order, its eight\n"
    "columns separated by |, blanks around a column ignored:\n"
    "\n"
    "  Sam Sysop | NY | 7 | 4 | 255 | 15230 | 3 | 5000\n"
    "\n"
    "  name        text of at most 40 bytes (blank-padded in the record)\n"
    "  state       text of at most 3 bytes (blank-padded)\n"
    "  birthmonth  month of birth, 1-12, or 0 for none (16-bit)\n"
    "  birthday    day of birth, 1-31, or 0 for none (16-bit)\n"
    "  seclevel    security level 0-255, 0 for a slot that is not a user (16-bit)\n"
    "  timeonline  minutes online, 0 or more (32-bit)\n"
    "  videomode   0 ASCII, 1 ANSI, 2 Enhanced ANSI, 3 VGA Graphics (16-bit)\n"
    "  credits     credits (32-bit)\n"
    "\n"
    "Numbers are whole and signed, within -32768..32767 (16-bit) or\n"
    "-2147483648..2147483647 (32-bit); one outside the range given above is\n"
    "written with a warning. In a text, \\xHH stands for the byte\n"
    "with hexadecimal value HH (a | is \\x7C, a \\ is \\x5C, a leading blank\n"
    "\\x20); other bytes are taken as they are, so write CP437 names in CP437.\n"
    "Every byte of a record that has no column is zero.\n"
    "\n"
    "Options:\n";

constexpr const char* kStatusText =
    "\n"
    "Exit status: 0 on success, 1 on an error (a bad table line is reported\n"
    "with its line number), 2 for a bad command line.\n";

enum class UsersOption { help, version };

constexpr int key(UsersOption option) { return static_cast<int>(option); }

constexpr OptionRow kOptions[] = {
    {key(UsersOption::help), 'h', "help", "", "show this text"},
    {key(UsersOption::version), 'V', "version", "", "show the version"},
};

struct UsersCommand {
  std::string_view name;
  size_t operandcount;  // after the command's name
  std::string_view operands;
  void (*run)(const std::vector<std::string>& operands);
};

constexpr UsersCommand kCommands[] = {
    {"make", 2, "TABLE USERFILE", make},
    {"dump", 1, "USERFILE", dump},
};

// The command the operands name, with its own operands; throws a usage error.
const UsersCommand& chosencommand(std::vector<std::string>& operands) {
  if (operands.empty()) throw usageerror("no command given (make or dump)");
  for (const UsersCommand& command : kCommands) {
    if (operands[0] != command.name) continue;
    if (operands.size() != command.operandcount + 1)
      throw usageerror(std::string(command.name) + " takes " + std::string(command.operands));
    operands.erase(operands.begin());
    return command;
  }
  throw usageerror("unknown command " + quoted(operands[0]) + " (make or dump)");
}

// The help in its four pieces, each written as it stands: the texts are
// never copied, so no piece of them lies in the program's image cut apart
// and run together with another.
int printhelp() {
  const std::string options = optionhelptext(kOptions);
  const std::string bugs = bugreporttext();
  int status = kExitDone;
  for (std::string_view piece : {std::string_view(kHelpText), std::string_view(options),
                                 std::string_view(kStatusText), std::string_view(bugs)}) {
    if (status == kExitDone) status = printtostdout(kCorvaneUsers, piece);
  }
  return status;
}

int runcommandline(const std::vector<std::string>& args) {
  ParsedArguments parsed = parsearguments(kOptions, args, OperandOrder::mixed);
  for (const GivenOption& given : parsed.options) {
    if (given.key == key(UsersOption::help)) return printhelp();
    if (given.key == key(UsersOption::version))
      return printtostdout(kCorvaneUsers, versiontext(kCorvaneUsers));
  }
  const UsersCommand& command = chosencommand(parsed.operands);
  command.run(parsed.operands);
  return kExitDone;
}

}  // namespace

}  // namespace corvane::usertable

int main(int argc, char** argv) {
  return corvane::programmain({corvane::kCorvaneUsers, corvane::usertable::runcommandline}, argc,
                              argv);
}

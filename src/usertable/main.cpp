// corvane-users: makes a board's user file from a users table, and prints a
// user file as a users table, so test boards can be built and a real user
// file looked into.
#include <string>
#include <vector>

#include "cli/optionparser.h"
#include "cli/programmain.h"
#include "cli/programs.h"
#include "cli/quoting.h"
#include "host/host.h"
#include "run/boardchoice.h"
#include "usercommands.h"

namespace corvane::usertable {

namespace {

// Turns a command line into one run of make or dump, or into the help or version text. The option
// table serves both the parser and the help. runcommandline gathers the options into one
// UsersOptions, then chosencommand picks a command by its first operand and strips that operand,
// so the command gets only its file names. A command returns nothing: it reports failure by
// throwing, and a plain return counts as success. No command starts before the options and the
// number of operands have been checked.
constexpr const char* kHelpText =
    "Usage: corvane-users make [--new] [--utf8] [--board=FAMILY] TABLE USERFILE\n"
    "       corvane-users dump [--utf8] [--board=FAMILY] USERFILE\n"
    "       corvane-users --help | --version\n"
    "\n"
    "dump prints the fields Corvane reads from USERFILE (a VBBS userfile.dat of\n"
    "1048-byte records) as a users table, one line a record, numbered in its\n"
    "record column; make writes USERFILE from such a table.\n"
    "\n"
    "Over an existing USERFILE, make keeps every byte the table has no column\n"
    "for, record by record, and the bytes after the last whole record: dump's\n"
    "output, made again, gives back the file byte for byte, and an edited table\n"
    "changes only the fields edited. make refuses a table that cannot be\n"
    "matched with the file, and USERFILE stays as it was: a line whose record\n"
    "does not exist, lines out of record order, records with no line, a table\n"
    "without the record column. New records may follow the last one (N+1, N+2\n"
    "and on), from zeros. When USERFILE does not exist, is a device, or --new\n"
    "is given, the table alone makes the file, every byte without a column\n"
    "zero, and the record column may be left out.\n"
    "\n"
    "make writes the records to a new file beside USERFILE, readable by its\n"
    "owner only until it has the old file's owner and mode, and renames it over\n"
    "the old one only when every record is written and synced: after any\n"
    "failure the old USERFILE is as it was. It refuses a USERFILE that is TABLE\n"
    "itself or that is read-only (its owner-write bit clear).\n"
    "\n"
    "The table is a text file. Lines that are empty or start with # are\n"
    "comments. The first other line is the header:\n"
    "\n"
    "  record | name | state | birthmonth | birthday | seclevel | timeonline | videomode | "
    "credits\n"
    "\n"
    "and every further line is one user record, in record order, its columns\n"
    "separated by |, blanks around a column ignored:\n"
    "\n"
    "  1 | Sam Sysop | NY | 7 | 4 | 255 | 15230 | 3 | 5000\n"
    "\n"
    "  record      the record's number in USERFILE, from 1 (may be left out\n"
    "              when the table alone makes the file)\n"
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
    "\\x20); other bytes are taken as they are, so write CP437 names in CP437,\n"
    "or give --utf8 to both commands: dump then writes each byte above 7F as\n"
    "its code-page-437 character in UTF-8, and make reads the table as UTF-8\n"
    "and writes each character as its code-page-437 byte. make without --utf8\n"
    "warns of a table that holds UTF-8 and writes its bytes as they are.\n"
    "\n"
    "--board=FAMILY reads and writes another board's user file instead of\n"
    "userfile.dat: wwiv (user.lst), synchronet (user/user.tab), remoteaccess\n"
    "(USERS.BBS, with ProBoard's USERSPB.BBS when it is beside it, its name in\n"
    "any case), renegade (USERS.DAT), mystic (users.dat); vbbs is the default.\n"
    "The table's columns are the same; dump shows - for a number the family\n"
    "does not keep (mystic's timeonline, videomode and credits; wwiv's and\n"
    "remoteaccess's credits; remoteaccess's timeonline without USERSPB.BBS),\n"
    "and make takes - as \"leave it as it is\" and warns of a value there. make\n"
    "writes a field in the family's encoding only where the old record reads\n"
    "as another value, and keeps every other byte: the level goes into the\n"
    "security field (the deleted and inactive flags are left alone, so such a\n"
    "user's level stays 0), the state into the state field or as a location's\n"
    "last word (\"City, ST\"), a birth date in the stored year (2000 when there\n"
    "is none; wwiv's year byte is left as it is), the videomode as the family's\n"
    "terminal flags. A value the family cannot hold so that it reads back the\n"
    "same is a bad line. New records are zeros (a synchronet line: its number\n"
    "and TABs); wwiv's unused record 0 and renegade's template record 0 are\n"
    "kept, or zeros in a new file. A file or a dumped table of another family\n"
    "than --board names is refused.\n"
    "\n"
    "Options:\n";

// Kept apart from kHelpText because printhelp puts the generated option list between the two.
constexpr const char* kStatusText =
    "\n"
    "make reports every bad table line of a run (the first 100, then their\n"
    "count), each with its line number, and then writes nothing; the first\n"
    "100 warnings are shown, the rest counted.\n"
    "\n"
    "Exit status: 0 on success, 1 on an error (a bad table line is reported\n"
    "with its line number), 2 for a bad command line.\n";

// The options runcommandline tells apart. A new one needs a value here, a row in kOptions and a
// branch in runcommandline's loop; without the branch it would have no effect.
enum class UsersOption { help, version, fresh, utf8, board };

// The option table and the parsed options carry plain int keys. Casting in this one place, at
// compile time, lets the rows and the comparisons in runcommandline use the same enum.
constexpr int key(UsersOption option) { return static_cast<int>(option); }

// Read by parsearguments and by optionhelptext, so a changed name or description reaches the
// parser and the help together. The rows with '\0' have no one-letter form.
constexpr OptionRow kOptions[] = {
    {key(UsersOption::help), 'h', "help", "", "show this text"},
    {key(UsersOption::version), 'V', "version", "", "show the version"},
    {key(UsersOption::fresh), '\0', "new", "", "make: build USERFILE from the table alone"},
    {key(UsersOption::utf8), '\0', "utf8", "", "the table's texts in UTF-8, not code page 437"},
    {key(UsersOption::board), '\0', "board", "FAMILY",
     "USERFILE is a FAMILY board's user file (default vbbs)"},
};

// The family --board names (not CORVANE_BOARD's: corvane-users reads the
// file it is given); throws a usage error for another name.
const Family* boardnamed(host::Host& host, const std::string& name) {
  // Reached by --board= with nothing after the sign; the family lookup is never asked for an empty
  // name.
  if (name.empty()) throw usageerror("--board needs a family's name");
  return boardchoice(name, host.surroundings);
}

// One row of the command table: how a command is recognised, how many operands it needs, the words
// for the error when the count is wrong, and the function to call.
struct UsersCommand {
  std::string_view name;
  // make has 2 here, so its full operand list, with the name in front, must hold 3.
  size_t operandcount;  // after the command's name
  std::string_view operands;
  // Returns no status, so a command has to throw to make the run fail. The operands arrive without
  // the command's name, and make reads operands[0] and operands[1] without checking the count
  // itself.
  void (*run)(host::Host& host, const UsersOptions& options,
              const std::vector<std::string>& operands);
};

// A command added here must also be named in kHelpText and in the two error texts of
// chosencommand, which spell out "make or dump".
constexpr UsersCommand kCommands[] = {
    {"make", 2, "TABLE USERFILE", make},
    {"dump", 1, "USERFILE", dump},
};

// The command the operands name, with its own operands; throws a usage error.
const UsersCommand& chosencommand(std::vector<std::string>& operands) {
  // Must come before the loop, which reads operands[0].
  if (operands.empty()) throw usageerror("no command given (make or dump)");
  for (const UsersCommand& command : kCommands) {
    if (operands[0] != command.name) continue;
    // The + 1 is for the command's name, still in front: "dump users.dat" has 2 operands, and 1 +
    // 1 matches. Both too few and too many are refused.
    if (operands.size() != command.operandcount + 1)
      throw usageerror(std::string(command.name) + " takes " + std::string(command.operands));
    // Done only once the count is right. For "make t.txt u.dat" it leaves t.txt at 0 and u.dat at
    // 1, the places make takes its table and user file from.
    operands.erase(operands.begin());
    // The reference points into kCommands, not into the operands, so it stays valid after the
    // erase.
    return command;
  }
  throw usageerror("unknown command " + quoted(operands[0]) + " (make or dump)");
}

// The help in its four pieces, each written as it stands: the texts are
// never copied, so no piece of them lies in the program's image cut apart
// and run together with another.
int printhelp(host::Host& host) {
  // Held in a named string, like bugs below, because the loop's views own no text and need it
  // alive until the last piece is printed.
  const std::string options = optionhelptext(kOptions);
  const std::string bugs = bugreporttext();
  int status = kExitDone;
  for (std::string_view piece : {std::string_view(kHelpText), std::string_view(options),
                                 std::string_view(kStatusText), std::string_view(bugs)}) {
    // After a failed write the remaining pieces are skipped and that failure's status is returned,
    // so a later success can't hide it.
    if (status == kExitDone) status = printtostdout(kCorvaneUsers, piece, host);
  }
  return status;
}

// The commands reach the system through the host given, and so do the
// functions of the floors below (the reports, the board's choice, the guess
// of a file's family), to which they pass it.
int runcommandline(host::Host& host, const std::vector<std::string>& args) {
  // The usage puts options after the command's name, which is itself an operand, so options must
  // still be recognised past the first operand.
  ParsedArguments parsed = parsearguments(kOptions, args, OperandOrder::mixed);
  UsersOptions options;
  for (const GivenOption& given : parsed.options) {
    // Options are taken in the order given, and help or version ends the run at once, with no
    // command needed. "--help --board=" prints the help, while "--board= --help" fails on the
    // empty name first.
    if (given.key == key(UsersOption::help)) return printhelp(host);
    if (given.key == key(UsersOption::version))
      return printtostdout(kCorvaneUsers, versiontext(kCorvaneUsers), host);
    if (given.key == key(UsersOption::fresh)) options.fresh = true;
    if (given.key == key(UsersOption::utf8)) options.code = TextCode::utf8;
    // When --board is given twice, the later family replaces the earlier one, though both names
    // are checked.
    if (given.key == key(UsersOption::board)) options.board = boardnamed(host, given.value);
  }
  const UsersCommand& command = chosencommand(parsed.operands);
  // Checked after chosencommand, since only then is the command known. The test is on the
  // function, so any further command would refuse --new too.
  if (options.fresh && command.run != make) throw usageerror("--new is an option of make only");
  // options and parsed outlive this call, which make relies on: its Maker keeps references to both
  // the options and the operands.
  command.run(host, options, parsed.operands);
  return kExitDone;
}

}  // namespace

}  // namespace corvane::usertable

// Hands programmain the program's identity and the function to run. runcommandline sits in an
// unnamed namespace, so it can be named here but not from another source file.
int main(int argc, char** argv) {
  return corvane::programmain({corvane::kCorvaneUsers, corvane::usertable::runcommandline}, argc,
                              argv);
}

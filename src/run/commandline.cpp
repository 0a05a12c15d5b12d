// corvane's options and its --help text. A new option is a row here and its
// handling in applyoption(); options that cannot be obeyed together are
// refused in refusecontradictions().
#include "run/commandline.h"

#include <string_view>

#include "cli/quoting.h"
#include "run/commandtable.h"
#include "run/warningnames.h"

namespace corvane {

namespace {

// The option rows carry plain int keys; applyoption() casts them back, so both ends must use the
// same enumeration.
constexpr int key(CorvaneOption option) { return static_cast<int>(option); }

// A '\0' in the letter's place leaves an option with its long name only, and an empty argument
// name marks one that takes no value.
constexpr OptionRow kOptions[] = {
    {key(CorvaneOption::directory), 'C', "directory", "DIR",
     "change to the Linux directory DIR before anything else",
     /*emptyvalue=*/true},
    {key(CorvaneOption::atomic), 'a', "atomic", "",
     "replace the bulletin and mail lists only when the run ends well"},
    {key(CorvaneOption::nowait), 'n', "no-wait", "",
     "stop at once if another run holds the same directories"},
    {key(CorvaneOption::wait), 'w', "wait", "SECONDS",
     "wait at most SECONDS for another run that holds them, then stop"},
    {key(CorvaneOption::check), 'c', "check", "",
     "write nothing; tell what a run would do, line by line"},
    {key(CorvaneOption::strict), 's', "strict", "",
     "check first, and run only when the check finds nothing"},
    {key(CorvaneOption::tolerate), 't', "tolerate", "NAME",
     "with --strict or --check: a warning so named is no finding"},
    {key(CorvaneOption::date), 'd', "date", "DATE",
     "take DATE (YYYY-MM-DD) as today for the birthdays and mail lists"},
    {key(CorvaneOption::readonlyusers), 'r', "ro-users", "",
     "open the user file read-only (DOS opened it read-write)"},
    {key(CorvaneOption::board), '\0', "board", "FAMILY",
     "read the user file of a board of FAMILY (default vbbs)"},
    // --c stays --check's, as it was before --codes.
    {key(CorvaneOption::codes), '\0', "codes", "SET", "write the page in the colour codes SET",
     /*emptyvalue=*/false, /*shortest=*/2},
    {key(CorvaneOption::help), 'h', "help", "", "show this text"},
    {key(CorvaneOption::version), 'V', "version", "", "show the version"},
};

// -C's directory; an empty one is told apart from a missing one.
std::string directory(const GivenOption& given) {
  if (given.value.empty())
    throw usageerror("option " + quoted(given.spelled) + " was given an empty directory name");
  return given.value;
}

// --wait's seconds: a whole number, 0 being --no-wait.
int waitseconds(const GivenOption& given) {
  // Nine digits keep the value within an int: 999999999 is below 2147483647. With signs and blanks
  // refused as well, stoi has nothing left to throw for. Leading zeros pass, so 007 is 7.
  constexpr size_t kMostDigits = 9;
  const std::string& text = given.value;
  if (text.empty() || text.size() > kMostDigits ||
      text.find_first_not_of("0123456789") != std::string::npos)
    throw usageerror("option " + quoted(given.spelled) +
                     " takes a whole number of seconds (at most 9 digits), not " + quoted(text));
  return std::stoi(text);
}

// --tolerate's name, one of the table's.
std::string toleratedname(const GivenOption& given) {
  // Looked up while the command line is read, so a mistyped name stops the program here instead of
  // silently tolerating nothing.
  if (findwarningname(given.value) == nullptr)
    throw usageerror("option " + quoted(given.spelled) + " was given " + quoted(given.value) +
                     ", which names no warning; the names are: " + listedwarningnames());
  return given.value;
}

host::Date today(const GivenOption& given) {
  std::optional<host::Date> date = calendardate(given.value);
  if (!date)
    throw usageerror("option " + quoted(given.spelled) + " was given " + quoted(given.value) +
                     ", which is no day of the calendar written YYYY-MM-DD (such as 2027-01-05)");
  return *date;
}

// --codes' set, by its name.
CodeSet codeset(const GivenOption& given) {
  std::optional<CodeSet> set = codesetnamed(given.value);
  if (!set)
    throw usageerror(given.spelled + " must be " + codesetlist() + ", not " + quoted(given.value));
  return *set;
}

// Called once per given option, in the parser's order. A repeated single value overwrites the
// earlier one, and --wait and --no-wait share a field: --wait 5 followed by --no-wait leaves 0.
// Directories and tolerated names add up instead. The switch has no default, so an option with a
// row but no case would be accepted and change nothing.
void applyoption(Invocation& line, const GivenOption& given) {
  switch (static_cast<CorvaneOption>(given.key)) {
    case CorvaneOption::help: line.help = true; break;
    case CorvaneOption::version: line.version = true; break;
    case CorvaneOption::directory: line.directories.push_back(directory(given)); break;
    case CorvaneOption::nowait: line.wait = 0; break;
    case CorvaneOption::wait: line.wait = waitseconds(given); break;
    case CorvaneOption::atomic: line.atomic = true; break;
    case CorvaneOption::check: line.check = true; break;
    case CorvaneOption::strict: line.strict = true; break;
    case CorvaneOption::tolerate: line.tolerated.push_back(toleratedname(given)); break;
    case CorvaneOption::date: line.today = today(given); break;
    case CorvaneOption::readonlyusers: line.readonlyusers = true; break;
    // Kept as written and not looked up here; boardchoice() is what refuses a name that is no
    // family.
    case CorvaneOption::board: line.board = given.value; break;
    case CorvaneOption::codes: line.codes = codeset(given); break;
  }
}

// --check runs nothing, and --strict runs after its check; --tolerate changes
// only what they find.
void refusecontradictions(const Invocation& line) {
  // These tests need every option applied first. That makes the order of typing irrelevant:
  // --tolerate may stand before the --strict it belongs to.
  if (line.check && line.strict) throw usageerror("--check and --strict cannot be used together");
  if (!line.tolerated.empty() && !line.check && !line.strict)
    throw usageerror("--tolerate is used with --strict or --check, whose findings it changes");
}

// An empty operand is a name lost on the way (an unset variable in quotes),
// not a request for corvane.dat; --help and --version read no script.
void refuseemptyscript(const Invocation& line) {
  if (line.help || line.version) return;
  // Every operand is tested, not just the first, because the operands are joined by blanks into
  // one script name.
  for (const std::string& operand : line.tail)
    if (operand.empty())
      throw usageerror(
          "an empty script name was given (without SCRIPT, corvane reads "
          "corvane.dat)");
}

// The text ends with a blank line because helptext() puts the generated command rows straight
// after it.
constexpr const char* kUsage =
    "Usage: corvane [SCRIPT]\n"
    "       corvane [OPTION]... [--] [SCRIPT]\n"
    "\n"
    "Compiles a statistics bulletin for a VBBS board from a script\n"
    "(corvane.dat in the current directory when no SCRIPT is named).\n"
    "\n"
    "The script's first four lines are the board's name, the board's data\n"
    "directory (put in front of userfile.dat; end it with \\), the bulletin\n"
    "file to write and a line that is not used. Every further line is one\n"
    "command, a keyword and its argument (the rest of the line):\n"
    "\n";

// The family names and their files are written out by hand here, so a family added to the table
// must be added to this text too.
constexpr const char* kNames =
    "\n"
    "FILE is a DOS file name; LEVEL, FLAG and LIST are numbers. multimail's\n"
    "LIST and ADDRESS are parted by a blank. A line that is no command is\n"
    "skipped, with a warning on standard error when it looks like a mistyped\n"
    "one.\n"
    "Lines end in CR LF, as in a DOS text file.\n"
    "\n"
    "Names are DOS names: drive X: is the directory in CORVANE_DRIVE_X\n"
    "(C: is / without it), letter case is ignored.\n"
    "\n"
    "--board's FAMILY is vbbs (userfile.dat), wwiv (user.lst), synchronet\n"
    "(user\\user.tab), remoteaccess (USERS.BBS, USERSPB.BBS), renegade\n"
    "(USERS.DAT) or mystic (users.dat); without the option, CORVANE_BOARD\n"
    "names it.\n"
    "\n"
    "Options may come before or after SCRIPT, and a long option may be cut\n"
    "short to any beginning that no other long option shares. The arguments\n"
    "that are no options, joined by blanks, name SCRIPT; after -- every\n"
    "argument is one, so a SCRIPT whose name begins with - follows --.\n"
    "\n"
    "Options:\n";

// The defaults named here repeat by hand what familycodes() decides for pagecodes(); a change
// there needs the same change in this text.
constexpr const char* kCodes =
    "\n"
    "SET is vbbs (VBBS's own codes), ansi (ANSI colour sequences), ctrl-a\n"
    "(Synchronet), pipe (Mystic, Renegade: |07), heart (WWIV) or avatar\n"
    "(RemoteAccess, ProBoard). Without --codes, the page is in the codes of\n"
    "--board's family (heart for wwiv, ctrl-a for synchronet, avatar for\n"
    "remoteaccess, pipe for renegade and mystic), else in vbbs.\n";

constexpr const char* kStatus =
    "\n"
    "Exit status: 0 after a normal run, 1 after an error, 2 for a bad\n"
    "command line (--check with --strict is one), 75 when another run held\n"
    "the board and nothing was done (--no-wait, --wait). --check and --strict:\n"
    "1 for a warning or a stop found.\n";

constexpr size_t kHelpWidth = 79;
// Counted from 0: 22 characters stand in front of the effect's first word.
constexpr size_t kEffectColumn = 22;

// Words filled into lines of at most kHelpWidth columns, the first line
// starting after `first`, later ones at the effect column.
std::string filled(std::string first, std::string_view words) {
  std::string text;
  // The parameter is the caller's head and then serves as the line being built; finished lines
  // move to `text`.
  std::string& line = first;
  while (!words.empty()) {
    size_t end = words.find(' ');
    std::string_view word = words.substr(0, end);
    words = end == std::string_view::npos ? std::string_view() : words.substr(end + 1);
    // The first test asks whether the line already holds something past the column. Without it, a
    // word too long for any line would leave a line of bare blanks in front of it. The 1 is the
    // parting blank: a line of 70 takes a word of 8 (79 columns), while one of 9 starts a new
    // line.
    if (line.size() > kEffectColumn && line.size() + 1 + word.size() > kHelpWidth) {
      text += line + "\n";
      line.assign(kEffectColumn, ' ');
    }
    // A line of exactly 22 characters is only padding or a padded head, so its first word needs no
    // parting blank.
    if (line.size() > kEffectColumn) line += ' ';
    line += word;
  }
  return text + line + "\n";
}

// One command a line, in the command table's order: the keyword, its
// argument and what it does, all as the table gives them.
std::string commandlist() {
  std::string text;
  for (const Command& command : commandtable()) {
    std::string head = "  " + std::string(command.keyword);
    if (!command.help.argument.empty()) head += " " + std::string(command.help.argument);
    // A head of up to 20 characters is padded to the column, which leaves at least two blanks: "
    // subscribers FILE" has 18 and gets 4. A longer head cannot be lined up, so its effect follows
    // on the same line after blanks.
    head += head.size() + 1 < kEffectColumn ? std::string(kEffectColumn - head.size(), ' ') : "  ";
    text += filled(head, command.help.effect);
  }
  return text;
}

}  // namespace

// The span points into a constant array that lasts as long as the program, so callers may keep it.
std::span<const OptionRow> optiontable() { return kOptions; }

CodeSet pagecodes(const Invocation& line, std::string_view family) {
  if (line.codes) return *line.codes;
  return familycodes(family).value_or(CodeSet::vbbs);
}

std::optional<host::Date> calendardate(std::string_view text) {
  constexpr std::string_view kForm = "dddd-dd-dd";
  // The length comes first, since everything below indexes the text at fixed places.
  if (text.size() != kForm.size()) return {};
  // Digits must stand exactly where the form has a d. A place without one only has to hold no
  // digit, so "2027x01-05" gets through this loop and is refused by the test for the dashes.
  for (size_t i = 0; i < kForm.size(); ++i)
    if ((kForm[i] == 'd') != (text[i] >= '0' && text[i] <= '9')) return {};
  if (text[4] != '-' || text[7] != '-') return {};
  // Relies on the digits having been checked. At most four are read, so the value cannot overflow;
  // in 2027-01-05, the two at offset 5 give 0 and then 1.
  auto number = [&](size_t at, size_t length) {
    int value = 0;
    for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  host::Date date{number(0, 4), number(5, 2), number(8, 2)};
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // By this rule 2024 and 2000 are leap years, 1900 is not.
  bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
  // The month's range must be settled before it indexes kDays: month 0 would read in front of the
  // array, month 13 behind it.
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1) return {};
  // February gains its day only in a leap year: 2028-02-29 passes as 29 of 29, 2027-02-29 fails as
  // 29 of 28.
  if (date.day > kDays[date.month - 1] + (date.month == 2 && leap ? 1 : 0)) return {};
  return date;
}

Invocation parsecommandline(const std::vector<std::string>& args) {
  ParsedArguments parsed = parsearguments(kOptions, args, OperandOrder::mixed);
  Invocation line;
  for (const GivenOption& given : parsed.options) applyoption(line, given);
  // Not excused by --help: together with --check and --strict it is still a usage error.
  refusecontradictions(line);
  // Filled before refuseemptyscript(), which reads the operands from the line and not from the
  // parser's result.
  line.tail = parsed.operands;
  refuseemptyscript(line);
  return line;
}

std::string helptext() {
  // commandlist() returns a std::string, which makes the whole chain a string join; two of the
  // bare character pointers side by side at the front could not be added.
  return kUsage + commandlist() + kNames + optionhelptext(kOptions) + kCodes + kStatus +
         bugreporttext();
}

}  // namespace corvane

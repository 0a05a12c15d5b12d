// The warning detectors and the run's warnings. A line is looked at through
// the run's own splitter, command table and number reading, so a warning
// speaks of the line exactly as the run takes it.
#include "run/warnings.h"

#include <algorithm>
#include <cerrno>

#include "cli/optionparser.h"
#include "cli/programs.h"
#include "cli/quoting.h"
#include "io/trim.h"
#include "page/numvalue.h"
#include "run/commandtable.h"
#include "run/nameexplain.h"
#include "run/runcommand.h"
#include "run/runwatch.h"
#include "users/userfile.h"

namespace corvane {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The first bytes of a line that is plainly a note to the reader.
constexpr std::string_view kCommentStarts = ";#'*/-:[";
// What a bbspath must end in for userfile.dat to go into its directory.
constexpr std::string_view kPathEnds = "\\/:";
// A word this short is no typing of a keyword, and a guess further away
// than this is no guess.
constexpr size_t kShortestGuess = 4;
constexpr size_t kFarthestGuess = 2;

// Bytes that look like a blank after a keyword but do not end it.
struct LookalikeBlank {
  std::string_view bytes;
  std::string_view name;
};

constexpr LookalikeBlank kLookalikeBlanks[] = {
    {"\t", "a tab"},
    {"\v", "a vertical tab"},
    {"\f", "a form feed"},
    {"\xC2\xA0", "a no-break space (UTF-8 C2 A0)"},
    {"\xA0", "a no-break space (byte A0 hex)"},
    {"\xFF", "a no-break space (byte FF hex)"},
};

bool isletter(char c) { return c >= 'a' && c <= 'z'; }

// Insertions, deletions, substitutions and swaps of two neighbours, one
// each (the optimal string alignment distance).
size_t editdistance(std::string_view a, std::string_view b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// The keyword the word is probably a typing of, or nullptr.
const Command* closestcommand(std::string_view word) {
  if (word.size() < kShortestGuess) return nullptr;
  const Command* closest = nullptr;
  size_t best = kFarthestGuess + 1;
  for (const Command& command : commandtable()) {
    size_t distance = editdistance(word, command.keyword);
    if (distance < best) {
      best = distance;
      closest = &command;
    }
  }
  return closest;
}

const LookalikeBlank* lookalikeblankat(std::string_view text) {
  for (const LookalikeBlank& blank : kLookalikeBlanks)
    if (text.starts_with(blank.bytes)) return &blank;
  return nullptr;
}

// A note to the reader: it starts with a comment mark, or its first word
// holds no letter at all.
bool plaincomment(std::string_view line, std::string_view keyword) {
  if (kCommentStarts.find(line[0]) != std::string_view::npos) return true;
  return std::none_of(keyword.begin(), keyword.end(), isletter);
}

// Why a line whose keyword is in no row of the table may have been meant as
// a command, or "" when it looks like none.
std::string skippedlinewarning(std::string_view line, std::string_view keyword) {
  if (keyword.empty() || plaincomment(line, keyword)) return "";
  size_t letters = 0;
  while (letters < keyword.size() && isletter(keyword[letters])) ++letters;
  std::string_view word = keyword.substr(0, letters), rest = keyword.substr(letters);
  std::string skipped = "the line is no command and is skipped";
  if (const Command* command = findcommand(word, commandtable())) {
    if (const LookalikeBlank* blank = lookalikeblankat(rest))
      return quoted(command->keyword) + " is followed by " + std::string(blank->name) +
             ", not a blank: " + skipped;
    return quoted(keyword) + " is " + quoted(command->keyword) + " with " +
           quoted(rest.substr(0, 1)) + " attached: " + skipped;
  }
  if (const Command* command = closestcommand(word))
    return quoted(keyword) + " is no keyword and the line is skipped; did you mean " +
           quoted(command->keyword) + "?";
  return "";
}

std::string numberwarning(const Command& command, std::string_view argument) {
  if (command.argument != ArgumentKind::kNumber || trimwhitespace(argument).empty() ||
      holdsnumber(argument))
    return "";
  return "the argument of " + std::string(command.keyword) + ", " + quoted(trimblanks(argument)) +
         ", holds no number and reads as 0";
}

std::string byteordermarkwarning() {
  return "the script starts with a UTF-8 byte-order mark (EF BB BF hex); its three bytes "
         "are part of the board's name";
}

std::string lineendwarning() {
  return "the script's lines end in LF without CR, and a run reads such lines as one "
         "(convert the script with unix2dos)";
}

std::string bbspathwarning(std::string_view bbspath) {
  return "bbspath " + quoted(bbspath) + " does not end in \\, / or :, so the user file is " +
         quoted(userfilename(bbspath));
}

// The run's state: the script's name for the messages, and the finder.
struct RunWarnings {
  std::string script;
  ScriptWarnings finder;
};

RunWarnings run;

void writewarning(int line, std::string_view warning) {
  if (RunWatch* watch = runwatch()) watch->warning(line, warning);
  reportfailure(kCorvane, warningtext(run.script, line, warning));
}

}  // namespace

std::vector<std::string> ScriptWarnings::line(int number, std::string_view text) {
  std::vector<std::string> warnings;
  if (number == 1 && text.starts_with(kByteOrderMark)) warnings.push_back(byteordermarkwarning());
  bool lfends = text.find('\n') != std::string_view::npos;
  if (lfends && !lineendstold_) {
    warnings.push_back(lineendwarning());
    lineendstold_ = true;
  }
  if (number == headerline::bbspath && !text.empty() &&
      kPathEnds.find(text.back()) == std::string_view::npos)
    warnings.push_back(bbspathwarning(text));
  // A line holding LF ends is many lines run together: the warning above
  // says what there is to say about it.
  if (number > headerline::count && !lfends) {
    for (std::string& warning : commandwarnings(text)) warnings.push_back(std::move(warning));
  }
  return warnings;
}

std::vector<std::string> commandwarnings(std::string_view line) {
  CommandLine split = splitcommand(line);
  std::string warning;
  if (const Command* command = findcommand(split.keyword, commandtable()))
    warning = numberwarning(*command, split.argument);
  else warning = skippedlinewarning(line, split.keyword);
  if (warning.empty()) return {};
  return {warning};
}

std::string emptyuserfilewarning(std::string_view hostpath) {
  return "the user file " + std::string(hostpath) +
         " is missing, so it is created empty and the page counts no users";
}

std::string warningtext(std::string_view script, int line, std::string_view warning) {
  return std::string(script) + ":" + std::to_string(line) + ": warning: " + std::string(warning);
}

void warnscript(std::string_view script) {
  run = RunWarnings();
  run.script = script;
}

void warnline(int number, std::string_view text) {
  for (const std::string& warning : run.finder.line(number, text)) writewarning(number, warning);
}

bool userfilemissing(std::string_view bbspath) {
  NameExplanation explanation = explainname(userfilename(bbspath));
  return explanation.fullpatherror == 0 && explanation.rootfound && !explanation.exists &&
         explanation.walkerror == ENOENT;
}

void warnusercreated(std::string_view bbspath) {
  writewarning(headerline::bbspath,
               emptyuserfilewarning(explainname(userfilename(bbspath)).hostpath));
}

std::string replacedlinkswarning(std::string_view hostpath, uint64_t othernames) {
  std::string names =
      othernames == 1 ? "another name" : std::to_string(othernames) + " other names";
  return shown(hostpath) + " has " + names +
         " (a hard link); --atomic puts a new file in its place, and the other names keep the "
         "old one";
}

void warnreplacedlinks(const std::string& hostpath, uint64_t othernames) {
  writewarning(activity().line, replacedlinkswarning(hostpath, othernames));
}

}  // namespace corvane

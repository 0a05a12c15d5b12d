// The script's warnings and the run's writing of every warning.
#include "run/warnings.h"

#include <set>

#include "cli/optionparser.h"
#include "cli/programs.h"
#include "cli/quoting.h"
#include "io/channel_numbers.h"
#include "io/channels.h"
#include "run/conversion.h"
#include "run/filewarnings.h"
#include "run/runwatch.h"
#include "users/userfile.h"

namespace corvane {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// What a bbspath must end in for userfile.dat to go into its directory.
constexpr std::string_view kPathEnds = "\\/:";

std::string byteordermarkwarning() {
  return "the script starts with a UTF-8 byte-order mark (EF BB BF hex); its three bytes "
         "are part of the board's name";
}

std::string lineendwarning(const std::string& conversion) {
  return "the script's lines end in LF without CR, and a run reads such lines as one; "
         "convert it with: " +
         conversion;
}

std::string bbspathwarning(std::string_view bbspath) {
  return "bbspath " + quoted(bbspath) + " does not end in \\, / or :, so the user file is " +
         quoted(userfilename(bbspath)) + "; end line 2 with \\ if it names a directory";
}

// The command that converts the script the run has open.
std::string scriptconversion() {
  const OpenFile* script = channelfile(kScriptChannel);
  std::string command = script == nullptr ? "" : conversioncommand(*script);
  return command.empty() ? "unix2dos" : command;
}

// The run's state: the script's name for the messages, the finder, and the
// causes told.
struct RunWarnings {
  std::string script;
  ScriptWarnings finder{scriptconversion};
  std::set<std::string, std::less<>> told;
};

RunWarnings run;

}  // namespace

std::vector<std::string> ScriptWarnings::line(int number, std::string_view text) {
  std::vector<std::string> warnings;
  if (number == 1 && text.starts_with(kByteOrderMark)) warnings.push_back(byteordermarkwarning());
  bool lfends = text.find('\n') != std::string_view::npos;
  if (lfends && !lineendstold_) {
    warnings.push_back(lineendwarning(conversion_ ? conversion_() : "unix2dos"));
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

std::string warningtext(std::string_view script, int line, std::string_view warning) {
  std::string where = line == 0 ? "" : ":" + std::to_string(line);
  return shown(script) + where + ": warning: " + std::string(warning);
}

void warnscript(std::string_view script) {
  run = RunWarnings();
  run.script = script;
  watchfilesforwarnings();
}

void warnline(int number, std::string_view text) {
  for (const std::string& warning : run.finder.line(number, text)) warn(number, warning);
}

void warn(int line, std::string_view warning) {
  if (RunWatch* watch = runwatch()) watch->warning(line, warning);
  reportfailure(kCorvane, warningtext(run.script, line, warning));
}

bool firsttelling(std::string_view cause) { return run.told.emplace(cause).second; }

std::string replacedlinkswarning(std::string_view hostpath, uint64_t othernames) {
  std::string names =
      othernames == 1 ? "another name" : std::to_string(othernames) + " other names";
  return shown(hostpath) + " has " + names +
         " (a hard link); --atomic puts a new file in its place, and the other names keep the "
         "old one";
}

void warnreplacedlinks(const std::string& hostpath, uint64_t othernames) {
  warn(activity().line, replacedlinkswarning(hostpath, othernames));
}

}  // namespace corvane

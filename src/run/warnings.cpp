// The script's warnings and the run's writing of every warning.
#include "run/warnings.h"

#include <optional>
#include <set>

#include "cli/optionparser.h"
#include "cli/programs.h"
#include "cli/quoting.h"
#include "io/channel_numbers.h"
#include "io/channels.h"
#include "run/filewarnings.h"
#include "run/mendingcommands.h"
#include "run/runwatch.h"
#include "run/skippedfiles.h"
#include "users/birthdays.h"
#include "users/userfile.h"

namespace corvane {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// What a bbspath must end in for userfile.dat to go into its directory.
constexpr std::string_view kPathEnds = "\\/:";

Warning byteordermarkwarning() {
  return {WarningName::byteordermark,
          "the script starts with a UTF-8 byte-order mark (EF BB BF hex); its three bytes "
          "are part of the board's name"};
}

Warning lineendwarning(const std::string& conversion) {
  return {WarningName::lineends,
          "the script's lines end in LF without CR, and a run reads such lines as one; "
          "convert it with: " +
              conversion};
}

Warning bbspathwarning(std::string_view bbspath) {
  return {WarningName::bbspath,
          "bbspath " + cutquoted(bbspath) + " does not end in \\, / or :, so the user file is " +
              cutquoted(userfilename(bbspath)) + "; end line 2 with \\ if it names a directory"};
}

Warning bbsnamewarning(std::string_view bbsname, const std::string& recoding) {
  return {WarningName::utf8, "the board's name " + cutquoted(bbsname) +
                                 " is written in UTF-8, which the page shows as code page 437 "
                                 "(each letter as two or three others); recode the script "
                                 "with: " +
                                 recoding};
}

// The text without its byte-order marks: a mark, which has its own warning at
// the start and is invisible elsewhere, says nothing of how the letters
// around it are written.
std::string withoutmarks(std::string_view text) {
  std::string rest(text);
  for (size_t at; (at = rest.find(kByteOrderMark)) != std::string::npos;)
    rest.erase(at, kByteOrderMark.size());
  return rest;
}

// The command that converts the script the run has open.
std::string scriptconversion(host::FileSystem& files) {
  const OpenFile* script = channelfile(kScriptChannel);
  std::string command = script == nullptr ? "" : conversioncommand(files, *script);
  return command.empty() ? "unix2dos" : command;
}

// The command that recodes the script the run has open.
std::string scriptrecoding() {
  const OpenFile* script = channelfile(kScriptChannel);
  return recodingcommand(script == nullptr ? "corvane.dat" : script->hostpath);
}

// The run's state: the script's name for the messages, the finder (which
// looks at the script through the run's files), and the causes told.
struct RunWarnings {
  std::string script;
  ScriptWarnings finder;
  std::set<std::string, std::less<>> told;
};

RunWarnings run;

}  // namespace

std::vector<Warning> ScriptWarnings::line(int number, std::string_view text) {
  std::vector<Warning> warnings;
  if (number == 1 && text.starts_with(kByteOrderMark)) warnings.push_back(byteordermarkwarning());
  bool lfends = text.find('\n') != std::string_view::npos;
  if (lfends && !lineendstold_) {
    warnings.push_back(lineendwarning(conversion_ ? conversion_() : "unix2dos"));
    lineendstold_ = true;
  }
  if (number == headerline::bbspath && !text.empty() &&
      kPathEnds.find(text.back()) == std::string_view::npos)
    warnings.push_back(bbspathwarning(text));
  if (number == headerline::bbsname && multibyteutf8(withoutmarks(text)))
    warnings.push_back(
        bbsnamewarning(text, recoding_ ? recoding_() : recodingcommand("corvane.dat")));
  // A line holding LF ends is many lines run together: the warning above
  // says what there is to say about it.
  if (number > headerline::count && !lfends) {
    for (Warning& warning : commandwarnings(text)) warnings.push_back(std::move(warning));
  }
  return warnings;
}

std::string warningtext(std::string_view script, int line, WarningName name,
                        std::string_view warning) {
  std::string where = line == 0 ? "" : ":" + std::to_string(line);
  return shown(script) + where + ": warning: " + namedwarning(nameof(name), warning);
}

void warnscript(host::Host& host, std::string_view script) {
  run = RunWarnings();
  run.script = script;
  run.finder = ScriptWarnings([&host] { return scriptconversion(host.files); }, scriptrecoding);
  watchfilesforwarnings(host);
}

void warnline(host::Host& host, int number, std::string_view text) {
  std::vector<Warning> warnings = run.finder.line(number, text);
  // A line already warned of needs no second word on its argument.
  if (warnings.empty() && number > headerline::count)
    if (std::optional<Warning> warning = skippedfilewarning(host, text))
      warnings.push_back(*warning);
  for (const Warning& warning : warnings) warn(host, number, warning.name, warning.text);
}

void warnshown(host::Host& host, int number) {
  ShownName shown = takeutf8name();
  if (shown.record == 0) return;
  warn(host, number, WarningName::utf8,
       "the name of user record " + std::to_string(shown.record) + ", " + cutquoted(shown.name) +
           ", is written in UTF-8, which the page shows as code page 437 (each letter as two "
           "or three others); the user file should hold it in code page 437");
}

void warn(host::Host& host, int line, WarningName name, std::string_view warning) {
  if (!firsttimefor(std::string(nameof(name)) + ": " + std::string(warning))) return;
  if (RunWatch* watch = runwatch()) watch->warning(line, nameof(name), warning);
  reportfailure(kCorvane, warningtext(run.script, line, name, warning), host.console);
}

bool firsttimefor(std::string_view cause) { return run.told.emplace(cause).second; }

std::string replacedlinkswarning(std::string_view hostpath, uint64_t othernames) {
  std::string names =
      othernames == 1 ? "another name" : std::to_string(othernames) + " other names";
  return shown(hostpath) + " has " + names +
         " (a hard link); --atomic puts a new file in its place, and the other names keep the "
         "old one";
}

void warnreplacedlinks(host::Host& host, const std::string& hostpath, uint64_t othernames) {
  warn(host, activity().line, WarningName::hardlinks, replacedlinkswarning(hostpath, othernames));
}

}  // namespace corvane

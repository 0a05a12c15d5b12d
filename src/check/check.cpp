// The check walks the script as the run does: the script read on its channel
// with the run's text layer, the header, the user file and the bulletin in
// the run's order, then each command line through the run's splitter and
// command table. What a command touches comes from its row's files; a
// numeric argument is read by the run's numvalue and store.
#include "check/check.h"

#include <algorithm>

#include "check/checkfiles.h"
#include "cli/quoting.h"
#include "io/channel_numbers.h"
#include "io/channels.h"
#include "io/closing.h"
#include "io/textfile.h"
#include "io/trim.h"
#include "page/frame.h"
#include "page/numtext.h"
#include "page/numvalue.h"
#include "page/storesingle.h"
#include "run/commandtable.h"
#include "run/runcommand.h"
#include "run/scriptheader.h"
#include "run/warnings.h"
#include "users/maillist.h"
#include "users/statecensus.h"
#include "users/userfile.h"
#include "users/userrecord.h"

namespace corvane {

namespace {

// Where a stop of each step falls in the run: the header's lines are read
// first, then the user file and the bulletin are opened and the title is
// written; each command comes after all of these, in line order.
constexpr int kUserFileStep = 10;
constexpr int kBulletinStep = 11;
constexpr int kTitleStep = 12;
constexpr int kCommandSteps = 100;

// describename() on one line, its control bytes shown.
std::string described(const NameExplanation& name) {
  std::string text = describename(name);
  for (size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, "; ");
  return shown(text);
}

// A number as the page shows it, without its sign position.
std::string figure(float value) { return std::string(trimblanks(numtext(value))); }

std::string plural(long count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

class Checker {
 public:
  explicit Checker(std::string_view script) { result_.script = script; }

  CheckResult check() {
    if (openscript() && readheader()) {
      checkheader();
      checkcommands();
    }
    release(kScriptChannel);
    return std::move(result_);
  }

 private:
  void add(int line, Finding kind, std::string text, int order = 0, int number = 0) {
    result_.lines.push_back(
        {.line = line, .kind = kind, .text = std::move(text), .order = order, .number = number});
  }
  void note(int line, std::string text) { add(line, Finding::note, std::move(text)); }
  void stop(int line, int number, int order, std::string_view why = "") {
    std::string text = errortext(number);
    if (!why.empty()) text += " (" + std::string(why) + ")";
    add(line, Finding::stop, text, order, number);
  }
  void warnings(int line, std::string_view text) {
    for (std::string& warning : warnings_.line(line, text)) add(line, Finding::warning, warning);
  }

  bool openscript() {
    note(0, "script: " + described(explainname(result_.script)));
    try {
      openinput(kScriptChannel, result_.script, kChecked);
    } catch (const FatalError& error) {
      stop(0, error.number, 0);
      return false;
    }
    open_.push_back(channelfile(kScriptChannel)->identity);
    return true;
  }

  bool readheader() {
    std::string* lines[] = {&header_.bbsname, &header_.bbspath, &header_.outfile,
                            &header_.reserved};
    for (int number = 1; number <= headerline::count; ++number) {
      try {
        *lines[number - 1] = readline(kScriptChannel, kChecked);
      } catch (const FatalError& error) {
        stop(number, error.number, number, "the script has no line " + std::to_string(number));
        return false;
      }
      warnings(number, *lines[number - 1]);
    }
    return true;
  }

  void checkheader() {
    checktitle();
    checkuserfile();
    checkbulletin();
    note(4, "not used");
  }

  void checktitle() {
    float width = visiblelength(header_.bbsname);
    note(headerline::bbsname, "board name " + quoted(header_.bbsname) + ", " + figure(width) +
                                  " columns wide (at most 70)");
    try {
      for (int line = 1; line <= kTitleLines; ++line) titleline(header_.bbsname, line, kChecked);
    } catch (const FatalError& error) {
      stop(headerline::bbsname, error.number, kTitleStep,
           "the board's name does not fit in the title");
    }
  }

  void checkuserfile() {
    FileForecast file =
        forecastwrite(userfilename(header_.bbspath), {.operation = Operation::openrecord}, {});
    std::string directory = hostdirectory(file.name);
    note(headerline::bbspath, "bbspath " + quoted(header_.bbspath) + ": the user file is " +
                                  quoted(userfilename(header_.bbspath)) +
                                  (directory.empty() ? "" : ", in " + directory));
    std::string text = "user file: " + described(file.name);
    if (!file.state.empty()) text += ": " + file.state;
    if (file.stop == 0 && !file.created) {
      userrecords_ = static_cast<long>(file.size / kUserRecordLength);
      text += ", " + plural(userrecords_, "record");
    }
    note(headerline::bbspath, text);
    if (file.stop != 0) stop(headerline::bbspath, file.stop, kUserFileStep);
    if (file.created)
      add(headerline::bbspath, Finding::warning,
          emptyuserfilewarning(directory + "/" + file.name.missing));
    open_.push_back(file.identity);
  }

  void checkbulletin() {
    FileForecast file = forecastwrite(header_.outfile, {.operation = Operation::openwrite}, open_);
    note(headerline::outfile,
         "bulletin: " + described(file.name) + (file.state.empty() ? "" : ": " + file.state));
    if (file.stop != 0) stop(headerline::outfile, file.stop, kBulletinStep);
    open_.push_back(file.identity);
    written_.push_back(file.identity);
  }

  void checkcommands() {
    for (int number = headerline::count + 1;; ++number) {
      std::string line;
      try {
        if (atend(kScriptChannel, kChecked)) return;
        line = readline(kScriptChannel, kChecked);
      } catch (const FatalError& error) {
        stop(number, error.number, kCommandSteps + number);
        return;
      }
      warnings(number, line);
      checkcommand(number, line);
    }
  }

  void checkcommand(int number, std::string_view line) {
    CommandLine split = splitcommand(line);
    const Command* command = findcommand(split.keyword, commandtable());
    if (command == nullptr) {
      note(number, "no command: skipped");
      return;
    }
    std::string what = std::string(command->keyword);
    if (!command->help.argument.empty()) what += " " + quoted(split.argument);
    std::string effect(command->help.effect);
    if (command->files.walksusers)
      effect += "; reads the user file's " + plural(userrecords_, "record");
    int order = kCommandSteps + number;
    NumberReading reading;
    if (command->argument == ArgumentKind::kNumber) reading = readnumber(*command, split.argument);
    note(number, what + ": " + effect + reading.text);
    if (reading.stop != 0)
      stop(number, reading.stop, order,
           "reading " + quoted(trimblanks(split.argument)) + " as a number");
    if (command->files.readsfile) checkreading(number, *command, split.argument, order);
    if (command->files.writesmaillist) checkmaillist(number, split.argument, order);
    if (command->files.writesscratch) checkscratch(number, order);
  }

  // A numeric argument as the run reads it: "; LEVEL reads as 50", or the
  // message number it stops with.
  struct NumberReading {
    std::string text;
    int stop = 0;
  };

  static NumberReading readnumber(const Command& command, std::string_view argument) {
    try {
      float value = storesingle(numvalue(argument, kChecked), kChecked);
      return {.text = "; " + std::string(command.help.argument) + " reads as " + figure(value)};
    } catch (const FatalError& error) {
      return {.text = "", .stop = error.number};
    }
  }

  void checkreading(int number, const Command& command, std::string_view name, int order) {
    ReadForecast file = forecastread(kListingChannel, name, command.files.headinglines, written_);
    std::string text = quoted(name) + ": " + described(file.name);
    if (!file.state.empty()) text += ": " + file.state;
    note(number, text);
    if (file.stop != 0) stop(number, file.stop, order);
  }

  void checkmaillist(int number, std::string_view argument, int order) {
    MailListArgument split;
    try {
      split = splitmaillist(argument);
    } catch (const FatalError& error) {
      stop(number, error.number, order, "reading the list number");
      return;
    }
    std::string name = maillistname(header_.bbspath, split.listnumber);
    FileForecast file = forecastwrite(name, {.operation = Operation::openwrite}, open_);
    note(number, "list " + figure(split.listnumber) + ", address " + quoted(split.address) +
                     ": mail list " + quoted(name) + ": " + described(file.name) +
                     (file.state.empty() ? "" : ": " + file.state));
    if (file.stop != 0) stop(number, file.stop, order);
  }

  void checkscratch(int number, int order) {
    FileForecast file = forecastwrite(kScratchFileName,
                                      {.operation = Operation::openrecord, .scratch = true}, open_);
    note(number, "scratch file " + quoted(kScratchFileName) + ": " + described(file.name) +
                     (file.state.empty() ? "" : ": " + file.state) + "; deleted again");
    if (file.stop != 0) stop(number, file.stop, order);
  }

  CheckResult result_;
  ScriptWarnings warnings_;
  ScriptHeader header_;
  std::vector<FileIdentity> open_;     // what the run has open at this point
  std::vector<FileIdentity> written_;  // of those, what it writes as text
  long userrecords_ = 0;
};

std::string place(const CheckResult& result, const CheckLine& line) {
  if (line.line == 0) return result.script + ": ";
  return result.script + ":" + std::to_string(line.line) + ": ";
}

std::string findingtext(const CheckLine& line) {
  switch (line.kind) {
    case Finding::warning: return "warning: " + line.text;
    case Finding::stop: return "a run stops here: " + line.text;
    case Finding::note: break;
  }
  return line.text;
}

std::string summary(const CheckResult& result) {
  long warnings = 0;
  for (const CheckLine& line : result.lines) warnings += line.kind == Finding::warning;
  std::string text = result.script + ": ";
  if (const CheckLine* stop = result.stop()) {
    text += "a run would stop ";
    text += stop->line == 0 ? "before its first line" : "at line " + std::to_string(stop->line);
    text += " with \"" + std::string(errortext(stop->number)) + "\"";
    if (warnings > 0) text += "; " + plural(warnings, "warning");
  } else if (warnings > 0) {
    text += plural(warnings, "warning") + "; a run would end normally";
  } else {
    text += "nothing found; a run would write the bulletin and end normally";
  }
  return text;
}

}  // namespace

bool CheckResult::found() const {
  for (const CheckLine& line : lines)
    if (line.kind != Finding::note) return true;
  return false;
}

const CheckLine* CheckResult::stop() const {
  const CheckLine* first = nullptr;
  for (const CheckLine& line : lines)
    if (line.kind == Finding::stop && (first == nullptr || line.order < first->order))
      first = &line;
  return first;
}

CheckResult checkscript(std::string_view script) { return Checker(script).check(); }

namespace {

// The lines in script order; within a line, in the order found.
std::vector<CheckLine> byline(const CheckResult& result) {
  std::vector<CheckLine> lines = result.lines;
  std::stable_sort(lines.begin(), lines.end(),
                   [](const CheckLine& a, const CheckLine& b) { return a.line < b.line; });
  return lines;
}

}  // namespace

std::string checkreport(const CheckResult& result) {
  std::string text;
  for (const CheckLine& line : byline(result))
    text += place(result, line) + findingtext(line) + "\n";
  return text + summary(result) + "\n";
}

std::vector<std::string> findings(const CheckResult& result) {
  std::vector<std::string> lines;
  for (const CheckLine& line : byline(result)) {
    if (line.kind != Finding::note) lines.push_back(place(result, line) + findingtext(line));
  }
  lines.push_back(summary(result) + "; nothing was run (--strict)");
  return lines;
}

}  // namespace corvane

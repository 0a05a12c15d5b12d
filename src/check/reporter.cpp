// The watch that turns what the run does into the report. The report is
// written as the run goes, the header's lines once the header is done
// (their notes come out of order: the user file and the bulletin are opened
// before the title is written).
#include "check/reporter.h"

#include <algorithm>
#include <optional>
#include <set>

#include "cli/quoting.h"
#include "host/file.h"
#include "io/channel_numbers.h"
#include "io/failurenote.h"
#include "io/openfile.h"
#include "io/trim.h"
#include "page/frame.h"
#include "page/numtext.h"
#include "run/commandtable.h"
#include "run/explanation.h"
#include "run/hints.h"
#include "run/nameexplain.h"
#include "run/noterminal.h"
#include "run/runcommand.h"
#include "run/runwatch.h"
#include "run/warningnames.h"
#include "users/maillist.h"
#include "users/userfile.h"
#include "users/userrecord.h"

namespace corvane {

namespace {

// describename() on one line, its control bytes shown.
std::string described(host::Host& host, std::string_view name) {
  std::string text = describename(host, explainname(host, name));
  for (size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, "; ");
  return shown(text);
}

// A number as the page shows it, without its sign position.
std::string figure(float value) { return std::string(trimblanks(numtext(value))); }

std::string plural(long count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

// The host directory that holds the named file, "" when there is none.
std::string hostdirectory(host::Host& host, std::string_view filename) {
  NameExplanation name = explainname(host, filename);
  if (name.fullpatherror != 0 || !name.rootfound || name.hostpath.empty()) return "";
  if (name.exists) {
    size_t slash = name.hostpath.find_last_of('/');
    return slash == 0 ? "/" : name.hostpath.substr(0, slash);
  }
  if (name.walkerror != 0 && name.missing.empty()) return "";
  // The walk went as far as the directory of the last component when it
  // entered one directory fewer than the path has components.
  size_t components =
      static_cast<size_t>(std::count(name.fullpath.begin(), name.fullpath.end(), '\\'));
  std::string_view below = std::string_view(name.hostpath).substr(name.driveroot.size());
  size_t entered = 0;
  for (size_t i = 0; i < below.size(); ++i)
    entered += below[i] != '/' && (i == 0 || below[i - 1] == '/');
  return entered + 1 == components ? name.hostpath : "";
}

// What the run did with a file it opened, for the note of it.
std::string openedstate(const OpenFile& file) {
  if (file.created) return "does not exist, a run creates it";
  if (file.chardevice) return "a character device";
  if (file.kind != FileKind::record) return "exists, can be written";
  return file.readonly ? "exists, can be read (opened for reading only)"
                       : "exists, can be read and written";
}

constexpr const char* kStopMark = "a run stops here: ";
constexpr const char* kWarningMark = "warning: ";
constexpr const char* kToleratedMark = "warning (tolerated): ";

class Reporter : public ReportWatch {
 public:
  Reporter(host::Host& host, std::string script, bool findingsonly,
           const std::vector<std::string>& tolerated, const CheckOutput& output)
      : host_(&host),
        script_(std::move(script)),
        findingsonly_(findingsonly),
        tolerated_(tolerated.begin(), tolerated.end()),
        output_(output) {}

  // What the dry host cannot foretell, told at the line the run is on; its
  // warnings are all of what a device gives or takes.
  void unforeseeable(const std::string& words, bool warning) override {
    if (warning && unforeseen_.empty() && !ended_) unforeseen_ = shown(words);
    if (warning) this->warning(line_, nameof(WarningName::device), shown(words));
    else add(line_, Finding::note, shown(words));
  }

  void runningon(host::Host& host) override { host_ = &host; }

  void step(Step step, int line, std::string_view text) override {
    flushcommand();
    step_ = step;
    line_ = line;
    if (step == Step::command) begincommand(line, text);
    if (step == Step::readline || step == Step::command) endheader();
  }

  void header(const ScriptHeader& header) override {
    header_ = header;
    add(headerline::bbsname, Finding::note,
        "board name " + quoted(header.bbsname) + ", " + figure(visiblelength(header.bbsname)) +
            " columns wide (at most 70)");
    std::string users = userfilename(header.bbspath), directory = hostdirectory(*host_, users);
    add(headerline::bbspath, Finding::note,
        "bbspath " + cutquoted(header.bbspath) + ": the user file is " + quoted(users) +
            (directory.empty() ? "" : ", in " + shown(directory)));
    add(headerline::count, Finding::note, "not used");
  }

  void warning(int line, std::string_view name, std::string_view text) override {
    Finding kind = tolerated_.contains(name) ? Finding::tolerated : Finding::warning;
    add(line, kind, namedwarning(name, text));
  }

  void argument(float value) override {
    if (!command_ || command_->row == nullptr) return;
    command_->text +=
        "; " + std::string(command_->row->help.argument) + " reads as " + figure(value);
    command_->argumentread = true;
    flushcommand();
  }

  void opening(int channel, std::string_view name) override {
    flushcommand();
    file_ = PendingFile{channel, line_, std::string(name), fileprefix(channel, name)};
  }

  void opened(int channel, const OpenFile& file) override {
    if (!file_ || file_->channel != channel) return;
    if (file.kind != FileKind::textinput) file_->text += ": " + openedstate(file);
    if (channel == kUserFileChannel && !file.created && !file.chardevice)
      file_->text += ", " + plural(records(file), "record");
    if (channel == kListingChannel) return;  // its lines are told at its closing
    if (channel == kScratchChannel) return;  // its deletion is told with it
    flushfile();
  }

  void closing(int channel, const OpenFile& file) override {
    if (!file_ || file_->channel != channel || stopped_) return;
    if (channel == kListingChannel) {
      int heading = command_ && command_->row ? command_->row->files.headinglines : 0;
      file_->text += ": " + plural(file.linesread - heading, "line");
      if (heading > 0) file_->text += " after " + std::to_string(heading) + " heading lines";
    }
    if (channel != kScratchChannel) flushfile();
  }

  void deleting(std::string_view) override {
    if (file_ && file_->channel == kScratchChannel && !stopped_) {
      file_->text += "; deleted again";
      flushfile();
    }
  }

  void stopped(const FatalError& error) override {
    if (stopped_) return;  // the first stop is where the run stops
    stopped_ = true;
    flushcommand();
    flushfile();
    std::string text = errortext(error.number);
    std::string why = whyitstops(error.number);
    if (!why.empty()) text += " (" + why + ")";
    stopline_ = line_;
    stopstep_ = step_;
    stopnumber_ = error.number;
    add(line_, Finding::stop, text);
    for (std::string& line : explanationlines(*host_, error))
      add(line_, Finding::explanation, std::move(line));
    titleafterstop();
    if (stopline_ != 0) endheaderat(stopline_);
    endheader();
    ended_ = true;
  }

  void busy(std::string_view directory) override {
    busy_ = std::string(directory);
    add(line_, Finding::stop,
        "another run holds " + shown(directory) +
            " now; a run with --no-wait stops here without writing anything");
  }

  // The end of the dry run: what is still held, then the closing line.
  CheckSummary finish(uint64_t byteswritten) override {
    flushcommand();
    flushfile();
    endheader();
    if (!stopped_ && busy_.empty())
      add(0, Finding::note,
          "a run writes " + std::to_string(byteswritten) +
              " bytes to its files; whether there is room for them then cannot be foretold");
    bool busy = !busy_.empty();
    CheckSummary summary{script_, warnings_ > 0 || stopped_ || busy, summarytext(),
                         busy && warnings_ == 0 && !stopped_};
    return summary;
  }

 private:
  struct PendingCommand {
    int line = 0;
    const Command* row = nullptr;
    std::string argument;
    std::string text;
    bool argumentread = false;
  };
  struct PendingFile {
    int channel = 0;
    int line = 0;
    std::string name;
    std::string text;
  };
  struct Held {
    int line;
    int rank;  // the header's warnings before its notes, later warnings after them
    CheckLine entry;
  };

  void begincommand(int line, std::string_view text) {
    CommandLine split = splitcommand(text);
    PendingCommand command{line, findcommand(split.keyword, commandtable()), split.argument, "",
                           false};
    if (command.row == nullptr) {
      command.text = "no command: skipped";
      ++skipped_;
    } else {
      command.text = std::string(command.row->keyword);
      if (!command.row->help.argument.empty()) command.text += " " + cutquoted(split.argument);
      command.text += ": " + std::string(command.row->help.effect);
      if (command.row->files.walksusers)
        command.text +=
            "; reads the user file's " + plural(static_cast<long>(recordcount()), "record");
    }
    command_ = std::move(command);
    held_ = true;
  }

  // The command's note goes out once its argument is read, at its first
  // file, or when the next step begins.
  void flushcommand() {
    if (!held_ || !command_) return;
    held_ = false;
    add(command_->line, Finding::note, command_->text);
  }

  void flushfile() {
    if (!file_) return;
    add(file_->line, Finding::note, file_->text);
    file_.reset();
  }

  std::string fileprefix(int channel, std::string_view name) const {
    switch (channel) {
      case kScriptChannel: return "script: " + described(*host_, name);
      case kUserFileChannel: return "user file: " + described(*host_, name);
      case kCompanionChannel: return "its companion: " + described(*host_, name);
      case kBulletinChannel: return "bulletin: " + described(*host_, name);
      case kScratchChannel: return "scratch file " + quoted(name) + ": " + described(*host_, name);
      case kMailListChannel: {
        MailListArgument split = splitmaillist(command_ ? command_->argument : "");
        return "list " + figure(split.listnumber) + ", address " + cutquoted(split.address) +
               ": mail list " + quoted(name) + ": " + described(*host_, name);
      }
      default: return cutquoted(name) + ": " + described(*host_, name);
    }
  }

  long records(const OpenFile& file) const {
    host::FileInfo info;
    int error = 0;
    if (!file.file || !file.file->stat(info, error)) return 0;
    return static_cast<long>(usersinfile(info.size));
  }

  // A run that stops before its title is written would meet the board's
  // name next: the title's lines are made as the run makes them, so that a
  // name that cannot fit is told too.
  void titleafterstop() {
    if (!header_ || step_ >= Step::title) return;
    try {
      for (int line = 1; line <= kTitleLines; ++line) titleline(header_->bbsname, line);
    } catch (const FatalError& error) {
      add(headerline::bbsname, Finding::stop,
          std::string(errortext(error.number)) + " (the board's name does not fit in the title)");
    }
  }

  // What the run was doing when it stopped, where that says more than the
  // message.
  std::string whyitstops(int number) const {
    if (step_ == Step::header && number == kInputPastEndOfFile)
      return "the script has no line " + std::to_string(line_);
    if (step_ == Step::title) return "the board's name does not fit in the title";
    const FailureNote& note = failurenote();
    if (!note.name.empty() &&
        noterminalfor(host_->files, note.systemerror, explainname(*host_, note.name)))
      return std::string(kNoControllingTerminal);
    if (step_ == Step::openuserfile && !note.name.empty()) {
      NameExplanation name = explainname(*host_, note.name);
      std::string others =
          otherboardsinstead({*host_, number, note.systemerror, activity(), &name});
      if (!others.empty()) return others;
    }
    bool numbers = number == kOverflow || number == kTypeMismatch;
    if (step_ == Step::command && command_ && command_->row != nullptr && numbers) {
      if (command_->row->argument == ArgumentKind::kNumber && !command_->argumentread)
        return "reading " + cutquoted(trimblanks(command_->argument)) + " as a number";
      if (command_->row->files.writesmaillist) return "reading the list number";
    }
    return "";
  }

  void add(int line, Finding kind, std::string text) {
    if (ended_) return;  // nothing after the stop
    if (kind == Finding::warning) ++warnings_;
    if (kind == Finding::tolerated) ++toleratedcount_;
    CheckLine entry{line, kind, std::move(text)};
    if (inheader_) {
      // The header's lines are warned of as they are read, before their
      // notes; the user file's warning comes after them.
      bool warned = kind == Finding::warning || kind == Finding::tolerated;
      int rank = !warned ? 1 : step_ <= Step::header ? 0 : 2;
      header_held_.push_back({line, rank, std::move(entry)});
      return;
    }
    emit(entry);
  }

  // A stop in the header: the notes of its lines that the run has read but
  // not reached are left out, and their warnings, which the run has given,
  // go before the stop, so that the stop is the last line of the report.
  void endheaderat(int stopline) {
    std::erase_if(header_held_, [&](const Held& held) {
      bool warned = held.entry.kind == Finding::warning || held.entry.kind == Finding::tolerated;
      return held.line > stopline && !warned;
    });
    for (Held& held : header_held_)
      if (held.line > stopline) held = {stopline, -1, std::move(held.entry)};
  }

  void endheader() {
    if (!inheader_) return;
    inheader_ = false;
    std::stable_sort(header_held_.begin(), header_held_.end(), [](const Held& a, const Held& b) {
      return a.line != b.line ? a.line < b.line : a.rank < b.rank;
    });
    for (const Held& held : header_held_) emit(held.entry);
    header_held_.clear();
  }

  void emit(const CheckLine& entry) {
    bool finding = entry.kind == Finding::warning || entry.kind == Finding::stop ||
                   entry.kind == Finding::explanation;
    if (findingsonly_ && !finding) return;
    std::string text =
        shown(script_) + (entry.line == 0 ? "" : ":" + std::to_string(entry.line)) + ": ";
    if (entry.kind == Finding::warning) text += kWarningMark;
    if (entry.kind == Finding::tolerated) text += kToleratedMark;
    if (entry.kind == Finding::stop) text += kStopMark;
    output_(text + entry.text);
  }

  // What the summary adds after its verdict: the warnings tolerated, and the
  // lines that are no command.
  std::string counts() const {
    std::string text;
    if (toleratedcount_ > 0) text += "; " + plural(toleratedcount_, "warning") + " tolerated";
    if (skipped_ > 0)
      text += "; " + plural(skipped_, "line") + (skipped_ == 1 ? " is" : " are") +
              " no command and skipped";
    return text;
  }

  std::string summarytext() const { return verdict() + counts(); }

  std::string verdict() const {
    std::string warnings = plural(warnings_, "warning");
    if (stopped_) {
      std::string text = "a run would stop ";
      if (stopline_ != 0) text += "at line " + std::to_string(stopline_);
      else text += stopstep_ == Step::openscript ? "before its first line" : "after its last line";
      text += " with \"" + std::string(errortext(stopnumber_)) + "\"";
      return warnings_ > 0 ? text + "; " + warnings : text;
    }
    if (!busy_.empty()) {
      std::string text = "another run holds the board; a run with --no-wait would stop";
      return warnings_ > 0 ? text + "; " + warnings : text;
    }
    if (!unforeseen_.empty())
      return (warnings_ > 0 ? warnings + "; " : "") + "how a run ends cannot be foretold, for " +
             unforeseen_;
    if (warnings_ > 0) return warnings + "; a run would end normally";
    return "nothing found; a run would write the bulletin and end normally";
  }

  host::Host* host_;  // the host the run is on, on which names are explained
  std::string script_;
  bool findingsonly_;
  std::set<std::string, std::less<>> tolerated_;
  const CheckOutput& output_;
  Step step_ = Step::none;
  int line_ = 0;
  std::optional<ScriptHeader> header_;
  std::optional<PendingCommand> command_;
  bool held_ = false;
  std::optional<PendingFile> file_;
  bool inheader_ = true;
  std::vector<Held> header_held_;
  long warnings_ = 0;
  long toleratedcount_ = 0;
  long skipped_ = 0;
  bool stopped_ = false;
  bool ended_ = false;      // the stop and its explanation are out
  std::string unforeseen_;  // the first of what the run met whose answer cannot be foretold
  int stopline_ = 0;
  Step stopstep_ = Step::none;
  int stopnumber_ = 0;
  std::string busy_;
};

}  // namespace

std::unique_ptr<ReportWatch> makereporter(host::Host& host, std::string script, bool findingsonly,
                                          const std::vector<std::string>& tolerated,
                                          const CheckOutput& output) {
  return std::make_unique<Reporter>(host, std::move(script), findingsonly, tolerated, output);
}

}  // namespace corvane

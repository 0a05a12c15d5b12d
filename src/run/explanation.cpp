// Building the explanation of a fatal stop from the record of what the run
// was doing and the explanation of the name it was handling. Every byte of
// the script, a name or a setting is shown safely.
#include "run/explanation.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "cli/programs.h"
#include "cli/quoting.h"
#include "io/failurenote.h"
#include "run/currentstep.h"
#include "run/hints.h"
#include "run/nameexplain.h"
#include "users/userfile.h"

namespace corvane {

namespace {

struct StepWords {
  Step step;
  const char* words;
};

constexpr StepWords kStepWords[] = {
    {Step::openscript, "opening the script"},
    {Step::header, "reading header line"},
    {Step::readline, "reading the script line"},
    {Step::openuserfile, "opening the user file"},
    {Step::openbulletin, "opening the bulletin for writing"},
    {Step::title, "writing the title with the board's name"},
    {Step::command, "running"},
    {Step::footer, "writing the footer"},
    {Step::closebulletin, "closing the bulletin"},
    {Step::greeting, "reading user record 1 for the greeting"},
    {Step::closing, "closing the files at the end"},
    {Step::publishing, "putting the files written under --atomic in place"},
};

constexpr const char* kHeaderLines[] = {"the board's name", "the bbspath", "the bulletin's name",
                                        "the unused line"};

// Told when not even the memory to start a run could be had: no step was
// begun, and nothing was read or written.
constexpr std::string_view kNoMemoryAtStart =
    "corvane: the memory this process may use is too little to start a run (see the "
    "address-space limit, ulimit -v); nothing was read or written\n";

const char* stepwords(Step step) {
  for (const StepWords& row : kStepWords)
    if (row.step == step) return row.words;
  return "running";
}

// What was being done, with the line's text where it says more.
std::string doing(const Activity& activity) {
  std::string text = stepwords(activity.step);
  switch (activity.step) {
    case Step::header:
      text += " " + std::to_string(activity.line);
      if (activity.line >= 1 && activity.line <= 4)
        text += std::string(" (") + kHeaderLines[activity.line - 1] + ")";
      return text;
    case Step::openscript: return text + " " + quoted(activity.script);
    case Step::openuserfile: {
      UserFileOpening opening = userfileopening();
      if (opening.companion) text = "opening the user file's companion";
      return text + " (bbspath " + quoted(activity.text) + " + " + std::string(opening.filename) +
             ")";
    }
    case Step::command: return text + " " + quoted(activity.text);
    default: return text;
  }
}

// The system's error is left out where it would mislead: none, a missing
// entry (the line after it tells which), and the refused creation through a
// link whose target is missing (the line after it tells that).
std::string firstline(int number, const Activity& activity, const NameExplanation* name) {
  std::string text = doing(activity) + ": " + errortext(number);
  int error = failurenote().systemerror;
  bool throughlink = error == EEXIST && name != nullptr && name->danglinglink;
  if (error != 0 && error != ENOENT && !throughlink)
    text += std::string(" (system error: ") + std::strerror(error) + ")";
  return text;
}

std::string prefix(const Activity& activity) {
  std::string text = std::string(kCorvane) + ": ";
  if (activity.line > 0)
    text += shown(activity.script) + ":" + std::to_string(activity.line) + ": ";
  return text;
}

// A buffer kept for the explanation made when memory has run out: the
// first line alone, with the step but not the line's text.
class ReservedLine {
 public:
  void add(std::string_view text) {
    size_t room = sizeof text_ - used_;
    size_t taken = text.size() < room ? text.size() : room;
    text.copy(text_ + used_, taken);
    used_ += taken;
  }
  void addshown(std::string_view text) {
    used_ += writeshown(text, text_ + used_, sizeof text_ - used_);
  }
  std::string_view text() const { return {text_, used_}; }

 private:
  char text_[1024];
  size_t used_ = 0;
};

ReservedLine reserved;

void explainwithoutmemory(host::Host& host, const FatalError& error) {
  const Activity& activity = corvane::activity();
  reserved = ReservedLine();
  reserved.add(kCorvane);
  reserved.add(": ");
  if (activity.line > 0) {
    char number[16];
    size_t length = 0;
    for (int line = activity.line; line > 0 && length < sizeof number; line /= 10)
      number[length++] = static_cast<char>('0' + line % 10);
    reserved.addshown(activity.script);
    reserved.add(":");
    while (length > 0) reserved.add(std::string_view(&number[--length], 1));
    reserved.add(": ");
  }
  reserved.add(stepwords(activity.step));
  reserved.add(": ");
  reserved.add(errortext(error.number));
  reserved.add("\n");
  host.console.writestandarderror(reserved.text());
}

}  // namespace

std::vector<std::string> explanationlines(host::Host& host, const FatalError& error) {
  const Activity& activity = corvane::activity();
  NameExplanation name;
  const FailureNote& note = failurenote();
  bool hasname = !note.name.empty();
  if (hasname) {
    std::string written = note.name, hostpath = note.hostpath;  // explaining notes again
    name = hostpath.empty() ? explainname(host, written) : explainopenfile(host, written, hostpath);
  }
  const NameExplanation* named = hasname ? &name : nullptr;
  std::vector<std::string> lines = {firstline(error.number, activity, named)};
  if (hasname) lines.push_back(describename(host, name));
  std::string hint = hintfor({host, error.number, note.systemerror, activity, named});
  if (!hint.empty()) lines.push_back("hint: " + hint);
  return lines;
}

std::string explanationtext(host::Host& host, const FatalError& error) {
  std::string lead = prefix(corvane::activity()), text;
  for (const std::string& line : explanationlines(host, error)) text += lead + line + "\n";
  return text;
}

void explainfailure(host::Host& host, const FatalError& error) {
  if (activity().step == Step::none) {
    // Only a run that could not have the memory to begin ends so.
    if (error.number == kOutOfMemory) host.console.writestandarderror(kNoMemoryAtStart);
    return;
  }
  // Out of memory, the explanation is made in the buffer kept for it: the
  // ending must still close every file, and the report has been written.
  std::string text;
  try {
    text = explanationtext(host, error);
  } catch (const std::bad_alloc&) {
    explainwithoutmemory(host, error);
    return;
  }
  host.console.writestandarderror(text);
}

}  // namespace corvane

// Building the explanation of a fatal stop from the record of what the run
// was doing and the explanation of the name it was handling.
#include "run/explanation.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "cli/programs.h"
#include "host/system.h"
#include "host/wholefile.h"
#include "io/failurenote.h"
#include "run/activity.h"
#include "run/nameexplain.h"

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

const char* stepwords(Step step) {
  for (const StepWords& row : kStepWords)
    if (row.step == step) return row.words;
  return "running";
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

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
    case Step::openuserfile:
      return text + " (bbspath " + quoted(activity.text) + " + userfile.dat)";
    case Step::command: return text + " " + quoted(activity.text);
    default: return text;
  }
}

// What the hints look at.
struct Stop {
  int number;
  const Activity& activity;
  const NameExplanation* name;  // nullptr when the step handled no name
};

bool endsinseparator(const std::string& text) {
  return !text.empty() && (text.back() == '\\' || text.back() == '/' || text.back() == ':');
}

struct Hint {
  bool (*applies)(const Stop& stop);
  std::string (*text)(const Stop& stop);
};

constexpr Hint kHints[] = {
    {[](const Stop& stop) {
       return stop.number == kInputPastEndOfFile && stop.activity.step == Step::header &&
              stop.activity.headerlinefeeds;
     },
     [](const Stop&) -> std::string {
       return "the script's lines end in LF alone, so it reads as one line; it needs CR LF "
              "(convert it with unix2dos)";
     }},
    {[](const Stop& stop) {
       return stop.activity.step == Step::openuserfile && !stop.activity.text.empty() &&
              !endsinseparator(stop.activity.text);
     },
     [](const Stop& stop) {
       return "bbspath " + quoted(stop.activity.text) +
              " does not end in \\, so the file name runs on into it; end line 2 with \\";
     }},
    {[](const Stop& stop) {
       return stop.number == kDeviceUnavailable && stop.name != nullptr && stop.name->drive == 0;
     },
     [](const Stop&) -> std::string {
       return "the working directory is on no drive (cron starts in $HOME): run corvane with "
              "-C BOARD-DIRECTORY";
     }},
    {[](const Stop& stop) {
       return stop.number == kPathFileAccessError && stop.name != nullptr && stop.name->readonly;
     },
     [](const Stop& stop) {
       return "the file is read-only (owner-write bit clear): chmod u+w " +
              quoted(stop.name->hostpath);
     }},
    {[](const Stop& stop) {
       return stop.number == kPathNotFound && stop.name != nullptr && stop.name->drivedefault &&
              stop.name->hostpath == "/";  // not even the first directory is there
     },
     [](const Stop&) -> std::string {
       return "C: is the root directory because CORVANE_DRIVE_C is not set; set it to the "
              "directory that stands for the board's C:";
     }},
    {[](const Stop&) { return failurenote().streambound; },
     [](const Stop&) -> std::string {
       return "the file is not a regular one and seems to have no end: from a device, a FIFO "
              "or standard input a line holds at most 32,766 bytes, NUL bytes counted, and at "
              "most 1 MiB is read";
     }},
    {[](const Stop& stop) {
       return stop.number == kIllegalFunctionCall && stop.activity.step == Step::title;
     },
     [](const Stop&) -> std::string {
       return "the board's name (line 1) is wider than the 70 columns of the title";
     }},
};

std::string firstline(int number, const Activity& activity) {
  std::string text = doing(activity) + ": " + errortext(number);
  int error = failurenote().systemerror;
  if (error != 0 && error != ENOENT)
    text += std::string(" (system error: ") + std::strerror(error) + ")";
  return text;
}

std::string prefix(const Activity& activity) {
  std::string text = std::string(kCorvane) + ": ";
  if (activity.line > 0) text += activity.script + ":" + std::to_string(activity.line) + ": ";
  return text;
}

}  // namespace

std::string explanationtext(const FatalError& error) {
  const Activity& activity = corvane::activity();
  std::string lead = prefix(activity);
  std::string text = lead + firstline(error.number, activity) + "\n";
  NameExplanation name;
  const FailureNote& note = failurenote();
  bool hasname = !note.name.empty();
  if (hasname) {
    std::string written = note.name, hostpath = note.hostpath;  // explaining notes again
    name = hostpath.empty() ? explainname(written) : explainopenfile(written, hostpath);
    text += lead + describename(name) + "\n";
  }
  Stop stop{error.number, activity, hasname ? &name : nullptr};
  for (const Hint& hint : kHints) {
    if (!hint.applies(stop)) continue;
    text += lead + "hint: " + hint.text(stop) + "\n";
    break;
  }
  return text;
}

void explainfailure(const FatalError& error) {
  if (activity().step == Step::none) return;  // no step of a run was begun: nothing to add
  // Out of memory, the explanation is left out: the ending must still close
  // every file, and the report has been written.
  std::string text;
  try {
    text = explanationtext(error);
  } catch (const std::bad_alloc&) {
    return;
  }
  host::system().writestandarderror(text);
}

}  // namespace corvane

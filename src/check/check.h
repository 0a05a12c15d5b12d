// The check of a script: the run itself, made on the dry host, so that its
// verdict is the run's own. As the run goes, a watch tells line by line what
// it does: each command, what it reads, each file's DOS path and where it
// lands on the host, what the run does with it, the warnings, and the line
// and message where it stops. What cannot be known without the real run (a
// board that changes after the check, free space, what a device gives) is
// said so.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "check/giveninput.h"
#include "host/host.h"
#include "run/rundriver.h"

namespace corvane {

// A note, a warning, a tolerated warning, the stop, and the lines of the
// run's explanation of its stop that follow the stop's line.
enum class Finding { note, warning, tolerated, stop, explanation };

// One line of the report as it is found: its text without the script's name
// and line ("SCRIPT:LINE: " is put in front of it), and its kind.
struct CheckLine {
  int line = 0;  // the script line, 0 for the script as a whole
  Finding kind = Finding::note;
  std::string text;
};

struct CheckSummary {
  std::string script;      // as the run names it
  bool found = false;      // a warning or a stop
  std::string text;        // the closing line, without the script's name
  bool busyalone = false;  // the one finding: another run holds the board (--no-wait)
};

using CheckOutput = std::function<void(const std::string& line)>;

// Runs the script that the tail names on a dry host over `host`, with the
// run's choices, and hands each line of the report (with its script and line in
// front, and "warning: " or "a run stops here: " for a finding) to the
// output as it is found; `findings` leaves the notes out. A warning whose
// name is among the `tolerated` is told as such and is no finding. After the
// stop come the lines that the run writes on standard error there, and
// nothing more. Standard input, when the run opens it and it is not a
// terminal, is read into `input`. Leaves every channel free and the host in
// use as it was.
CheckSummary checkscript(host::Host& host, const std::vector<std::string>& tail,
                         const RunChoices& choices, bool findingsonly,
                         const std::vector<std::string>& tolerated, const CheckOutput& output,
                         InputBytes& input);

}  // namespace corvane

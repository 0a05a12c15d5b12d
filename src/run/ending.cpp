// The start-up preparation and the ending of a run. Both ends close every
// file; a failure while closing is reported like any other, its file given
// up, and the closing goes on with the files that remain.
#include "run/ending.h"

#include <cstring>
#include <string>

#include "cli/failure.h"
#include "cli/programs.h"
#include "cli/quoting.h"
#include "io/closing.h"
#include "io/commandtail.h"
#include "io/console.h"
#include "io/hostinuse.h"
#include "io/replacement.h"
#include "run/currentstep.h"
#include "run/explanation.h"
#include "run/runlock.h"
#include "run/runwatch.h"

namespace corvane {

namespace {

constexpr int kKeyPausemilliseconds = 500;

// The report on standard output, the operator's explanation on standard
// error. A greeting held back for files not yet in place is not said.
void report(const FatalError& error) {
  dropconsole();
  if (RunWatch* watch = runwatch()) watch->stopped(error);
  writeconsoleraw(reporttext(error.number, error.where));
  explainfailure(error);
}

void keyprompt() {
  writeconsoleraw("\r\nHit any key to return to system");
  hostconsole().pause(kKeyPausemilliseconds);
  hostconsole().readkey();
  writeconsoleraw("\r\n");
}

// The files written under temporary names take their targets' places after a
// run that went well; otherwise, or what a failing rename leaves, they go.
// Returns whether the run has failed.
bool putinplace(bool failed) {
  if (!failed && replacing()) {
    notestep(Step::publishing);
    try {
      commitreplacements();
    } catch (const FatalError& error) {
      report(error);
      failed = true;
    }
  }
  for (const LeftFile& left : discardreplacements())
    hostconsole().writestandarderror(std::string(kCorvane) + ": " + shown(left.hostpath) +
                                     ", a file of this run's, is left behind: it cannot be "
                                     "removed (" +
                                     std::strerror(left.error) + ")\n");
  return failed;
}

// Closes every file (each failure reported, its file given up), asks for a
// key after a failure at an interactive console, and gives the exit status.
// `failed` tells whether the run has failed before its ending.
int ending(bool failed) {
  notestep(Step::closing);
  for (;;) {
    try {
      closeall();
      break;
    } catch (const FatalError& error) {
      report(error);
      failed = true;
    }
  }
  failed = putinplace(failed);
  if (!failed) releaseconsole();
  if (failed && stdinisconsole() && stdoutisconsole()) keyprompt();
  resetconsolecolour();
  unlockrun();
  return failed ? 1 : 0;
}

}  // namespace

void startup(const std::vector<std::string>& tail) {
  setcommandline(tail);
  consolestart();
  hostsurroundings().preparesignals();
  const char* no87 = hostsurroundings().environment("NO87");
  if (no87 != nullptr && *no87 != '\0') {
    writeconsoleraw(no87);
    writeconsoleraw("\r\n");
  }
}

int endnormally() { return ending(false); }

int stopunwritten() {
  try {
    closeall();
  } catch (const FatalError&) {
    // Only files being read are open: nothing of the run is lost.
  }
  resetconsolecolour();
  unlockrun();
  return kExitBusy;
}

int endafterfailure(const FatalError& error) {
  report(error);
  return ending(true);
}

}  // namespace corvane

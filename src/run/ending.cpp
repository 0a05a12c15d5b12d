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
void report(host::Host& host, const FatalError& error) {
  dropconsole();
  if (RunWatch* watch = runwatch()) watch->stopped(error);
  writeconsoleraw(host.console, reporttext(error.number, error.where));
  explainfailure(host, error);
}

void keyprompt(host::Host& host) {
  writeconsoleraw(host.console, "\r\nHit any key to return to system");
  host.console.pause(kKeyPausemilliseconds);
  host.console.readkey();
  writeconsoleraw(host.console, "\r\n");
}

// The files written under temporary names take their targets' places after a
// run that went well; otherwise, or what a failing rename leaves, they go.
// Returns whether the run has failed.
bool putinplace(host::Host& host, bool failed) {
  if (!failed && replacing()) {
    notestep(Step::publishing);
    try {
      commitreplacements();
    } catch (const FatalError& error) {
      report(host, error);
      failed = true;
    }
  }
  for (const LeftFile& left : discardreplacements())
    host.console.writestandarderror(std::string(kCorvane) + ": " + shown(left.hostpath) +
                                    ", a file of this run's, is left behind: it cannot be "
                                    "removed (" +
                                    std::strerror(left.error) + ")\n");
  return failed;
}

// Closes every file (each failure reported, its file given up), asks for a
// key after a failure at an interactive console, and gives the exit status.
// `failed` tells whether the run has failed before its ending.
int ending(host::Host& host, bool failed) {
  notestep(Step::closing);
  for (;;) {
    try {
      closeall();
      break;
    } catch (const FatalError& error) {
      report(host, error);
      failed = true;
    }
  }
  failed = putinplace(host, failed);
  if (!failed) releaseconsole(host.console);
  if (failed && stdinisconsole() && stdoutisconsole()) keyprompt(host);
  resetconsolecolour(host.console);
  unlockrun();
  return failed ? 1 : 0;
}

}  // namespace

void startup(host::Host& host, const std::vector<std::string>& tail) {
  setcommandline(tail);
  consolestart(host.console);
  host.surroundings.preparesignals();
  const char* no87 = host.surroundings.environment("NO87");
  if (no87 != nullptr && *no87 != '\0') {
    writeconsoleraw(host.console, no87);
    writeconsoleraw(host.console, "\r\n");
  }
}

int endnormally(host::Host& host) { return ending(host, false); }

int stopunwritten(host::Host& host) {
  try {
    closeall();
  } catch (const FatalError&) {
    // Only files being read are open: nothing of the run is lost.
  }
  resetconsolecolour(host.console);
  unlockrun();
  return kExitBusy;
}

int endafterfailure(host::Host& host, const FatalError& error) {
  report(host, error);
  return ending(host, true);
}

}  // namespace corvane

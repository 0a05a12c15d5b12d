// The start-up preparation and the ending of a run. Both ends close every
// file; a failure while closing is reported like any other, its file given
// up, and the closing goes on with the files that remain.
#include "io/ending.h"

#include "io/commandtail.h"
#include "io/console.h"
#include "io/files.h"
#include "io/host.h"
#include "io/host_terminal.h"

namespace corvane {

namespace {

constexpr int kKeyPausemilliseconds = 500;

// The error number that is ending the run; 0 while it has not failed.
int currenterror = 0;

void report(const FatalError& error) {
  currenterror = error.number;
  conraw(reporttext(error.number, error.where));
}

void keyprompt() {
  conraw("\r\nHit any key to return to system");
  host::pause(kKeyPausemilliseconds);
  host::readkey();
  conraw("\r\n");
}

// Closes every file (each failure reported, its file given up), asks for a
// key after a failure at an interactive console, and gives the exit status.
int ending() {
  for (;;) {
    try {
      closeall();
      break;
    } catch (const FatalError& error) {
      report(error);
    }
  }
  if (currenterror != 0 && stdinisconsole() && stdoutisconsole()) keyprompt();
  conreset();
  return currenterror == 0 ? 0 : 1;
}

}  // namespace

void startup(int argc, const char* const* argv) {
  setcommandline(argc, argv);
  consolestart();
  host::preparesignals();
  const char* no87 = host::environment("NO87");
  if (no87 != nullptr && *no87 != '\0') {
    conraw(no87);
    conraw("\r\n");
  }
}

int finish() {
  currenterror = 0;
  return ending();
}

int failrun(const FatalError& error) {
  report(error);
  return ending();
}

}  // namespace corvane

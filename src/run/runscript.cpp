// The run from start-up to ending, and the one place where a fatal stop
// becomes the report and the ending.
#include "run/runscript.h"

#include <new>

#include "cli/optionparser.h"
#include "cli/programs.h"
#include "cli/quoting.h"
#include "io/console.h"
#include "io/fatal.h"
#include "run/ending.h"
#include "run/runlock.h"
#include "run/runwatch.h"

namespace corvane {

int runthenend(host::Host* const& host, const std::function<void()>& steps) {
  try {
    steps();
  } catch (const FatalError& error) {
    return endafterfailure(*host, error);
  } catch (const std::bad_alloc&) {
    return endafterfailure(*host, FatalError{kOutOfMemory, Where::current()});
  }
  return endnormally(*host);
}

namespace {

// What a run that gave up waiting says, with the option that bounded it.
std::string inusetext(const RunInUse& inuse, int waitseconds) {
  const std::string unwritten = "; stopped without writing anything ";
  if (waitseconds == 0)
    return "another run is using " + shown(inuse.directory) + unwritten + "(--no-wait)";
  std::string seconds = std::to_string(waitseconds);
  return "another run is still using " + shown(inuse.directory) + " after " + seconds +
         (waitseconds == 1 ? " second" : " seconds") + unwritten + "(--wait=" + seconds + ")";
}

}  // namespace

// A run that may not wait, or not without end, says nothing on standard
// output until it has the board: when another run holds it, it stops having
// written nothing.
int runscript(host::Host& host, const std::vector<std::string>& tail, const RunChoices& choices) {
  if (choices.wait != host::kWaitForever) holdconsole();
  startup(host, tail);
  // The host the run is on: the one given, or --atomic's in front of it once
  // the driver has put it there; the ending is on it too.
  host::Host* runhost = &host;
  try {
    return runthenend(runhost, [&] { rundriver(host, choices, runhost); });
  } catch (const RunInUse& inuse) {
    dropconsole();
    if (RunWatch* watch = runwatch()) watch->busy(inuse.directory);
    reportfailure(kCorvane, inusetext(inuse, choices.wait), runhost->console);
    return stopunwritten(*runhost);
  }
}

int outofmemoryatstart(host::Host& host, const std::vector<std::string>& args) {
  startup(host, args);
  return endafterfailure(host, FatalError{kOutOfMemory, Where::current()});
}

}  // namespace corvane

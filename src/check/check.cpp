// The check: the run driver on the dry host, watched by the report.
#include "check/check.h"

#include <memory>

#include "check/reporter.h"
#include "dryrun/dryhost.h"
#include "io/commandtail.h"
#include "io/hostinuse.h"
#include "io/replacement.h"
#include "run/runscript.h"

namespace corvane {

namespace {

// The dry run's watch, and --atomic's replacing that it may have put in front
// of the dry host, given up on every path out of the check.
struct WatchedRun {
  explicit WatchedRun(RunWatch* watch) { watchrun(watch); }
  ~WatchedRun() {
    watchrun(nullptr);
    setreplacing(false);
  }
  WatchedRun(const WatchedRun&) = delete;
  WatchedRun& operator=(const WatchedRun&) = delete;
};

}  // namespace

CheckSummary checkscript(host::Host& host, const std::vector<std::string>& tail,
                         const RunChoices& choices, bool findingsonly,
                         const std::vector<std::string>& tolerated, const CheckOutput& output,
                         InputBytes& input) {
  dryrun::DryHost dry(host);
  host::Host& dryhost = dry.host();
  GivenInput given(dryhost.files, input, &host.files);
  host::Host checked{given, dryhost.locks, dryhost.console, dryhost.surroundings};
  // In use for the whole check, so that what the run leaves in front of it
  // (--atomic's replacing) is taken away before the host before it is back.
  HostInUse inuse(checked);
  // The script's name as the run makes it, for the report's lines.
  setcommandline(tail);
  std::unique_ptr<ReportWatch> reporter =
      makereporter(scriptname(), findingsonly, tolerated, output);
  dry.onunforeseeable(
      [&](const std::string& words, bool warning) { reporter->unforeseeable(words, warning); });
  {
    WatchedRun watched(reporter.get());
    runscript(checked, tail, choices);
  }
  return reporter->finish(dry.byteswritten());
}

}  // namespace corvane

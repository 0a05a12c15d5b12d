// The check: the run driver on the dry host, watched by the report.
#include "check/check.h"

#include <memory>

#include "check/reporter.h"
#include "dryrun/dryhost.h"
#include "io/commandtail.h"
#include "io/replacement.h"
#include "run/runscript.h"

namespace corvane {

namespace {

// The dry run's watch, and --atomic's replacing that it may have put in front
// of the dry host, given up on every path out of the check, before the dry
// host ends.
struct WatchedRun {
  WatchedRun(RunWatch* watch, host::Host& checked) : checked_(checked) { watchrun(watch); }
  ~WatchedRun() {
    watchrun(nullptr);
    setreplacing(checked_, false);
  }
  WatchedRun(const WatchedRun&) = delete;
  WatchedRun& operator=(const WatchedRun&) = delete;

 private:
  host::Host& checked_;
};

}  // namespace

CheckSummary checkscript(host::Host& host, const std::vector<std::string>& tail,
                         const RunChoices& choices, bool findingsonly,
                         const std::vector<std::string>& tolerated, const CheckOutput& output,
                         InputBytes& input) {
  dryrun::DryHost dry(host);
  host::Host& dryhost = dry.host();
  GivenInput given(dryhost.files, input, &host.files);
  // The host the run is given: the dry host, its files behind the given
  // standard input.
  host::Host checked{given, dryhost.locks, dryhost.console, dryhost.surroundings};
  // The script's name as the run makes it, for the report's lines.
  setcommandline(tail);
  std::unique_ptr<ReportWatch> reporter =
      makereporter(checked, scriptname(), findingsonly, tolerated, output);
  dry.onunforeseeable(
      [&](const std::string& words, bool warning) { reporter->unforeseeable(words, warning); });
  {
    WatchedRun watched(reporter.get(), checked);
    runscript(checked, tail, choices);
  }
  return reporter->finish(dry.byteswritten());
}

}  // namespace corvane

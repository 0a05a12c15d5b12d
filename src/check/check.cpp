// The check: the run driver on the dry host, watched by the report.
#include "check/check.h"

#include <memory>

#include "check/reporter.h"
#include "host/drysystem.h"
#include "host/system.h"
#include "io/commandtail.h"
#include "io/replacement.h"
#include "run/runscript.h"

namespace corvane {

CheckSummary checkscript(const std::vector<std::string>& tail, const RunChoices& choices,
                         bool findingsonly, const std::vector<std::string>& tolerated,
                         const CheckOutput& output) {
  host::System& real = host::system();
  host::DrySystem dry(real);
  host::usesystem(dry);
  // The script's name as the run makes it, for the report's lines.
  setcommandline(tail);
  std::unique_ptr<ReportWatch> reporter =
      makereporter(scriptname(), findingsonly, tolerated, output);
  dry.onunforeseeable(
      [&](const std::string& words, bool warning) { reporter->unforeseeable(words, warning); });
  watchrun(reporter.get());
  runscript(tail, choices);
  watchrun(nullptr);
  setreplacing(false);
  CheckSummary summary = reporter->finish(dry.byteswritten());
  host::usesystem(real);
  return summary;
}

}  // namespace corvane

// The check's report: a watch of the run that writes, line by line as the
// run goes, what it does and where it stops, and sums it up at the end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "check/check.h"
#include "run/runwatch.h"

namespace corvane {

class ReportWatch : public RunWatch {
 public:
  // What the dry host cannot foretell, told at the line the run is on, as a
  // warning (then how the run ends cannot be foretold either) or as a note.
  virtual void unforeseeable(const std::string& words, bool warning) = 0;
  // The end of the dry run: what is still held goes out, and the closing
  // line is made; `byteswritten` is what the run wrote to its files.
  virtual CheckSummary finish(uint64_t byteswritten) = 0;
};

// The report of the script so named, its lines handed to the output; with
// `findingsonly`, the notes and the tolerated warnings left out.
// Names are explained on `host` until the run tells of the host it is on.
std::unique_ptr<ReportWatch> makereporter(host::Host& host, std::string script, bool findingsonly,
                                          const std::vector<std::string>& tolerated,
                                          const CheckOutput& output);

}  // namespace corvane

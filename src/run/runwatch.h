// Whoever watches a run as it goes (the check of a script): told of the
// host the run is on, of each step with its script line, the header once it
// is read, each warning with its name, the number a command's argument reads
// as, each failure as it becomes a report, and another run that holds the
// board when the run may not wait; besides what the file layer tells of its
// files. Nobody watches a plain run.
#pragma once

#include <string_view>

#include "host/host.h"
#include "io/fatal.h"
#include "io/filewatch.h"
#include "run/currentstep.h"
#include "run/scriptheader.h"

namespace corvane {

class RunWatch : public FileWatch {
 public:
  // The host the run is on from now (--atomic's in front of the one given).
  virtual void runningon(host::Host& host) = 0;
  virtual void step(Step step, int line, std::string_view text) = 0;
  virtual void header(const ScriptHeader& header) = 0;
  virtual void warning(int line, std::string_view name, std::string_view text) = 0;
  virtual void argument(float value) = 0;
  virtual void stopped(const FatalError& error) = 0;
  virtual void busy(std::string_view directory) = 0;
};

// The watch from now on, of the run and of its files; nullptr for none.
void watchrun(RunWatch* watch);
RunWatch* runwatch();

}  // namespace corvane

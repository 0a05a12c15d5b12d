// The one watch of the run.
#include "run/runwatch.h"

namespace corvane {

namespace {

RunWatch* watching = nullptr;

}  // namespace

void watchrun(RunWatch* watch) {
  watching = watch;
  watchfiles(watch);
}

RunWatch* runwatch() { return watching; }

}  // namespace corvane

// The record of what the run is doing. Every note is an assignment: the
// explanation is built from it only when a fatal stop happens.
#include "run/currentstep.h"

#include "io/failurenote.h"
#include "run/runwatch.h"

namespace corvane {

namespace {

Activity current;

}  // namespace

const Activity& activity() { return current; }

void notescript(std::string_view name) {
  current = Activity();
  current.script = name;
}

void notestep(Step step, int line, std::string_view text) {
  current.step = step;
  current.line = line;
  current.text = text;
  clearfailurenote();
  if (RunWatch* watch = runwatch()) watch->step(step, line, text);
}

}  // namespace corvane

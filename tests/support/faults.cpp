#include "support/faults.h"

#include <array>

namespace corvane::testing {

namespace {

constexpr int kCallKinds = static_cast<int>(host::Call::list) + 1;

struct SeamState {
  bool failing = false;
  host::Call call = host::Call::open;
  int error = 0;
  int skip = 0;
  int times = 0;  // failures still to make, or kEveryCall
  int failures = 0;
  std::array<int, kCallKinds> counts{};
};

SeamState& state() {
  static SeamState seam;
  return seam;
}

int seamhook(host::Call call) {
  SeamState& seam = state();
  ++seam.counts[static_cast<int>(call)];
  if (!seam.failing || call != seam.call) return 0;
  if (seam.skip > 0) {
    --seam.skip;
    return 0;
  }
  if (seam.times == 0) return 0;
  if (seam.times > 0) --seam.times;
  ++seam.failures;
  return seam.error;
}

void install(bool failing, host::Call call, int error, int skip, int times) {
  state() = SeamState{};
  state().times = times;
  state().failing = failing;
  state().call = call;
  state().error = error;
  state().skip = skip;
  host::setfaulthook(seamhook);
}

}  // namespace

InjectedFault::InjectedFault(host::Call call, int error, int skip, int times) {
  install(true, call, error, skip, times);
}

InjectedFault::~InjectedFault() { host::setfaulthook(nullptr); }

int InjectedFault::failures() const { return state().failures; }

CallCounter::CallCounter() { install(false, host::Call::open, 0, 0, 0); }

CallCounter::~CallCounter() { host::setfaulthook(nullptr); }

int CallCounter::count(host::Call call) const { return state().counts[static_cast<int>(call)]; }

}  // namespace corvane::testing

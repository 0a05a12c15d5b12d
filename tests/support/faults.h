// Test helpers around the host layer's fault seam: a failure injected into
// one kind of system call, and a count of the calls the layer makes.
#pragma once

#include "host/files.h"

namespace corvane::testing {

// While it lives, calls of the given kind fail with the error number, once
// the first `skip` of them have run normally: every one after them, or the
// first `times` only.
class InjectedFault {
 public:
  static constexpr int kEveryCall = -1;
  InjectedFault(host::Call call, int error, int skip = 0, int times = kEveryCall);
  ~InjectedFault();
  InjectedFault(const InjectedFault&) = delete;
  InjectedFault& operator=(const InjectedFault&) = delete;

  // How many calls it has failed so far.
  int failures() const;
};

// While it lives, counts the calls of each kind; none is failed.
class CallCounter {
 public:
  CallCounter();
  ~CallCounter();
  CallCounter(const CallCounter&) = delete;
  CallCounter& operator=(const CallCounter&) = delete;

  int count(host::Call call) const;
};

}  // namespace corvane::testing

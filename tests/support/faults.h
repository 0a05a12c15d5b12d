// Failures that no real mechanism gives here (EIO, ENOMEDIUM, ...), injected
// by wrapping the host: a failure put into one kind of call, and a count of
// the calls of each kind, on the file system, the locks and the files they
// give.
#pragma once

#include <memory>
#include <optional>

#include "host/host.h"

namespace corvane::testing {

class FaultyHost;
struct Plan;

// The kinds of call a failure can be put into. Opening covers directories,
// files, streams and the duplicating of a file; stat covers the questions
// about a file (its information, its access, its owner); own is the taking
// over of a mode and owner, lock the opening and taking of a lock, sync the
// forcing of a file or a directory to the disk, link the making of a second
// name.
enum class Call {
  open,
  read,
  write,
  truncate,
  close,
  unlink,
  stat,
  list,
  lock,
  rename,
  own,
  sync,
  link
};
constexpr int kCallKinds = static_cast<int>(Call::link) + 1;

// A host in front of the one it is given (the real one by default) that
// fails and counts nothing until an InjectedFault or a CallCounter is made
// on its host(): that one's calls then include those on the files the seam
// gave before it (a file opened before the fault, read while it lives).
class FaultSeam {
 public:
  explicit FaultSeam(host::Host& under = host::realhost());
  ~FaultSeam();
  FaultSeam(const FaultSeam&) = delete;
  FaultSeam& operator=(const FaultSeam&) = delete;

  // The seam's host, for the calls of the test.
  host::Host& host();

 private:
  std::unique_ptr<FaultyHost> host_;
};

// The plan of an InjectedFault or a CallCounter in force while it lives: at
// the seam whose host it is given, when that seam is free, else in a host of
// its own in front of the one it is given.
class PlanInForce {
 public:
  PlanInForce(host::Host& under, const Plan& plan);
  ~PlanInForce();
  PlanInForce(const PlanInForce&) = delete;
  PlanInForce& operator=(const PlanInForce&) = delete;

  // The host whose calls the plan is put to.
  host::Host& host();
  // The plan, as its calls have changed it (the failures, the counts).
  const Plan& plan() const;

 private:
  std::unique_ptr<Plan> plan_;
  std::unique_ptr<FaultyHost> own_;  // the host in front, unless a free seam took the plan
  FaultyHost* at_;                   // the host whose calls the plan is put to
};

// While it lives, calls of the given kind fail with the error number, once
// the first `skip` of them have run normally: every one after them, or the
// first `times` only. It stands in front of the host it is given (the real
// one by default, or the in-memory one), which must outlive it; given a free
// FaultSeam's host, it takes that seam. Its host() is the faulty host.
class InjectedFault {
 public:
  static constexpr int kEveryCall = -1;
  InjectedFault(Call call, int error, int skip = 0, int times = kEveryCall);
  InjectedFault(host::Host& under, Call call, int error, int skip = 0, int times = kEveryCall);

  // The faulty host, for code that is given a host.
  host::Host& host() { return inforce_.host(); }
  // How many calls it has failed so far.
  int failures() const;

 private:
  PlanInForce inforce_;
};

// While it lives, counts the calls of each kind; none is failed. It stands
// where an InjectedFault would.
class CallCounter {
 public:
  CallCounter();
  explicit CallCounter(host::Host& under);

  // The counting host, for code that is given a host.
  host::Host& host() { return inforce_.host(); }
  // How many calls of the kind it has seen so far.
  int count(Call call) const;

 private:
  PlanInForce inforce_;
};

}  // namespace corvane::testing

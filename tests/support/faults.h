// Failures that no real mechanism gives here (EIO, ENOMEDIUM, ...), injected
// by wrapping the host table: a failure put into one kind of call, and a
// count of the calls of each kind.
#pragma once

#include <memory>
#include <optional>

#include "host/system.h"

namespace corvane::testing {

class FaultySystem;

// The kinds of call a failure can be put into. Opening covers directories,
// files, streams and the duplicating of a handle; stat covers the questions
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

// While it lives, calls of the given kind fail with the error number, once
// the first `skip` of them have run normally: every one after them, or the
// first `times` only.
class InjectedFault {
 public:
  static constexpr int kEveryCall = -1;
  InjectedFault(Call call, int error, int skip = 0, int times = kEveryCall);
  // The same over another table (the in-memory one), which must outlive it:
  // it stands in front of that table while it lives, and the table in use
  // before it is put back when it goes.
  InjectedFault(host::System& under, Call call, int error, int skip = 0, int times = kEveryCall);
  ~InjectedFault();
  InjectedFault(const InjectedFault&) = delete;
  InjectedFault& operator=(const InjectedFault&) = delete;

  // How many calls it has failed so far.
  int failures() const;

 private:
  std::unique_ptr<FaultySystem> own_;       // the table over another, or none over the real one
  std::optional<host::SystemInUse> inuse_;  // own_ in place, until it goes
};

// While it lives, counts the calls of each kind; none is failed.
class CallCounter {
 public:
  CallCounter();
  ~CallCounter();
  CallCounter(const CallCounter&) = delete;
  CallCounter& operator=(const CallCounter&) = delete;

  int count(Call call) const;
};

// Puts the real host table back in place, whatever wraps it.
void usethereal();

}  // namespace corvane::testing

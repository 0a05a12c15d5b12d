// The faulty host table: the real one, each call of the injectable kinds
// first counted and asked whether it fails.
#include "support/faults.h"

#include <array>

#include "host/forwarding.h"

namespace corvane::testing {

namespace {

struct Plan {
  bool failing = false;
  Call call = Call::open;
  int error = 0;
  int skip = 0;
  int times = 0;  // failures still to make, or kEveryCall
  int failures = 0;
  std::array<int, kCallKinds> counts{};

  // The error this call fails with, 0 to let it run.
  int next(Call kind) {
    ++counts[static_cast<int>(kind)];
    if (!failing || kind != call) return 0;
    if (skip > 0) {
      --skip;
      return 0;
    }
    if (times == 0) return 0;
    if (times > 0) --times;
    ++failures;
    return error;
  }
};

}  // namespace

class FaultySystem : public host::ForwardingSystem {
 public:
  explicit FaultySystem(host::System& under) : ForwardingSystem(under) {}
  Plan plan;

  int opendirectory(int at, const std::string& name, int& error) override {
    return failed(Call::open, error) ? -1 : inner_.opendirectory(at, name, error);
  }
  bool listdirectory(int directory, std::vector<std::string>& names, int& error) override {
    names.clear();
    return !failed(Call::list, error) && inner_.listdirectory(directory, names, error);
  }
  int openfile(int at, const std::string& name, const host::OpenMode& mode, int& error) override {
    return failed(Call::open, error) ? -1 : inner_.openfile(at, name, mode, error);
  }
  int duplicate(int fd, int& error) override {
    return failed(Call::open, error) ? -1 : inner_.duplicate(fd, error);
  }
  bool stat(int at, const std::string& name, host::FileInfo& info, int& error) override {
    return !failed(Call::stat, error) && inner_.stat(at, name, info, error);
  }
  bool statpath(const std::string& path, host::FileInfo& info, host::EntryInfo& entry,
                int& error) override {
    return !failed(Call::stat, error) && inner_.statpath(path, info, entry, error);
  }
  long read(int fd, void* buffer, size_t size, uint64_t offset, int& error) override {
    return failed(Call::read, error) ? -1 : inner_.read(fd, buffer, size, offset, error);
  }
  long write(int fd, const void* buffer, size_t size, uint64_t offset, int& error) override {
    return failed(Call::write, error) ? -1 : inner_.write(fd, buffer, size, offset, error);
  }
  bool truncatetozero(int fd, int& error) override {
    return !failed(Call::truncate, error) && inner_.truncatetozero(fd, error);
  }
  // A failing close still closes: the handle is gone either way.
  bool close(int fd, int& error) override {
    int injected = 0;
    if (!failed(Call::close, injected)) return inner_.close(fd, error);
    inner_.close(fd, error);
    error = injected;
    return false;
  }
  bool unlink(int at, const std::string& name, int& error) override {
    return !failed(Call::unlink, error) && inner_.unlink(at, name, error);
  }
  bool ownership(int at, const std::string& name, host::Ownership& ownership, int& error) override {
    return !failed(Call::stat, error) && inner_.ownership(at, name, ownership, error);
  }
  bool takeownership(int fd, const host::Ownership& ownership, int& error) override {
    return !failed(Call::own, error) && inner_.takeownership(fd, ownership, error);
  }
  bool rename(int at, const std::string& from, const std::string& to, int& error) override {
    return !failed(Call::rename, error) && inner_.rename(at, from, to, error);
  }
  bool sync(int fd, int& error) override {
    return !failed(Call::sync, error) && inner_.sync(fd, error);
  }
  bool syncdirectory(int directory, int& error) override {
    return !failed(Call::sync, error) && inner_.syncdirectory(directory, error);
  }
  bool link(int at, const std::string& from, const std::string& to, int& error) override {
    return !failed(Call::link, error) && inner_.link(at, from, to, error);
  }
  int openlock(int at, const std::string& name, int& error) override {
    return failed(Call::lock, error) ? -1 : inner_.openlock(at, name, error);
  }
  host::LockResult lock(int fd, int waitseconds, int& error) override {
    return failed(Call::lock, error) ? host::LockResult::failed
                                     : inner_.lock(fd, waitseconds, error);
  }
  int openstream(const std::string& path, host::Stream stream, int& error) override {
    return failed(Call::open, error) ? -1 : inner_.openstream(path, stream, error);
  }

 private:
  // True when the plan fails this call; error then holds its number.
  bool failed(Call kind, int& error) {
    int injected = plan.next(kind);
    if (injected != 0) error = injected;
    return injected != 0;
  }
};

namespace {

FaultySystem& faulty() {
  static FaultySystem table(host::realsystem());
  return table;
}

void install(const Plan& plan) {
  faulty().plan = plan;
  host::usesystem(faulty());
}

}  // namespace

InjectedFault::InjectedFault(Call call, int error, int skip, int times) {
  install({.failing = true, .call = call, .error = error, .skip = skip, .times = times});
}

InjectedFault::InjectedFault(host::System& under, Call call, int error, int skip, int times)
    : own_(std::make_unique<FaultySystem>(under)) {
  own_->plan = {.failing = true, .call = call, .error = error, .skip = skip, .times = times};
  inuse_.emplace(*own_);
}

InjectedFault::~InjectedFault() {
  if (!own_) usethereal();
}

int InjectedFault::failures() const { return (own_ ? *own_ : faulty()).plan.failures; }

CallCounter::CallCounter() { install({}); }

CallCounter::~CallCounter() { usethereal(); }

int CallCounter::count(Call call) const { return faulty().plan.counts[static_cast<int>(call)]; }

void usethereal() { host::usesystem(host::realsystem()); }

}  // namespace corvane::testing

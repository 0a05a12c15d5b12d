// The faulty host: another host, each call of the injectable kinds first
// counted and asked whether it fails, on its file system, its locks and the
// files they give.
#include "support/faults.h"

#include <array>
#include <vector>

#include "host/forwarding.h"

namespace corvane::testing {

// The state of one injection together with the call counts. A default Plan fails nothing and only
// counts, which is what CallCounter installs.
struct Plan {
  bool failing = false;
  Call call = Call::open;
  int error = 0;
  int skip = 0;
  int times = 0;  // failures still to make, or kEveryCall
  int failures = 0;
  // Indexed by the value of Call and sized from Call::link, so link has to stay the last
  // enumerator or kCallKinds must change with it.
  std::array<int, kCallKinds> counts{};

  // The error this call fails with, 0 to let it run.
  int next(Call kind) {
    // Counted before the decision, so calls that are made to fail are in the count too.
    ++counts[static_cast<int>(kind)];
    if (!failing || kind != call) return 0;
    // With skip = 2 and times = 1 the first two calls of the kind run, the third fails and the
    // fourth runs again.
    if (skip > 0) {
      --skip;
      return 0;
    }
    if (times == 0) return 0;
    // kEveryCall is negative, so it is neither stopped by the test for 0 above nor counted down
    // here.
    if (times > 0) --times;
    ++failures;
    // The error number must not be 0: the caller would let the call run, though failures has
    // already gone up.
    return error;
  }
};

namespace {

// The plan in force at a faulty host, if any: shared with the files the host
// gave, which may outlive the host and the plan (then they only hand on).
struct Seam {
  Plan* plan = nullptr;

  // True when the plan fails this call; error then holds its number.
  bool fails(Call kind, int& error) {
    int injected = plan ? plan->next(kind) : 0;
    if (injected != 0) error = injected;
    return injected != 0;
  }
};

class FaultyFile : public host::ForwardingFile {
 public:
  FaultyFile(host::OwnedFile inner, std::shared_ptr<Seam> seam)
      : ForwardingFile(std::move(inner)), seam_(std::move(seam)) {}
  // Closes quietly through the plan, as a close the caller did not ask about.
  ~FaultyFile() override {
    int ignored = 0;
    if (!closed_) close(ignored);
  }

  long read(void* buffer, size_t size, uint64_t offset, int& error) override {
    return seam_->fails(Call::read, error) ? -1 : inner_->read(buffer, size, offset, error);
  }
  long write(const void* buffer, size_t size, uint64_t offset, int& error) override {
    return seam_->fails(Call::write, error) ? -1 : inner_->write(buffer, size, offset, error);
  }
  bool truncatetozero(int& error) override {
    return !seam_->fails(Call::truncate, error) && inner_->truncatetozero(error);
  }
  bool stat(host::FileInfo& info, int& error) override {
    return !seam_->fails(Call::stat, error) && inner_->stat(info, error);
  }
  bool ownership(host::Ownership& ownership, int& error) override {
    return !seam_->fails(Call::stat, error) && inner_->ownership(ownership, error);
  }
  bool takeownership(const host::Ownership& ownership, int& error) override {
    return !seam_->fails(Call::own, error) && inner_->takeownership(ownership, error);
  }
  bool sync(int& error) override { return !seam_->fails(Call::sync, error) && inner_->sync(error); }
  host::OwnedFile duplicate(int& error) override {
    if (seam_->fails(Call::open, error)) return nullptr;
    return wrapped(inner_->duplicate(error), seam_);
  }
  bool list(std::vector<std::string>& names, int& error) override {
    names.clear();
    return !seam_->fails(Call::list, error) && inner_->list(names, error);
  }
  bool syncdirectory(int& error) override {
    return !seam_->fails(Call::sync, error) && inner_->syncdirectory(error);
  }
  host::LockResult lock(int waitseconds, int& error) override {
    if (seam_->fails(Call::lock, error)) return host::LockResult::failed;
    return inner_->lock(waitseconds, error);
  }
  // A failing close still closes: the file is gone either way.
  bool close(int& error) override {
    closed_ = true;
    int injected = 0;
    if (!seam_->fails(Call::close, injected)) return inner_->close(error);
    inner_->close(error);
    error = injected;
    return false;
  }

  const Seam* seam() const { return seam_.get(); }

  // The file given, wrapped; nullptr stays nullptr.
  static host::OwnedFile wrapped(host::OwnedFile inner, const std::shared_ptr<Seam>& seam) {
    if (!inner) return nullptr;
    return std::make_unique<FaultyFile>(std::move(inner), seam);
  }

 private:
  std::shared_ptr<Seam> seam_;
  bool closed_ = false;
};

// The file of the host under the seam's for a file given as `at`: the seam's
// own wrapper taken off, and before it those of other faulty hosts (a kept
// directory may outlive the fault it was opened under; a host below unwraps
// nothing more from a file that is already its inner one's).
host::File* underfile(host::File* at, const Seam* seam) {
  while (auto* faulty = dynamic_cast<FaultyFile*>(at)) {
    at = &faulty->inner();
    if (faulty->seam() == seam) break;
  }
  return at;
}

class FaultyFileSystem : public host::ForwardingFileSystem {
 public:
  FaultyFileSystem(host::FileSystem& under, std::shared_ptr<Seam> seam)
      : ForwardingFileSystem(under), seam_(std::move(seam)) {}

  host::OwnedFile opendirectory(host::File* at, const std::string& name, int& error) override {
    if (seam_->fails(Call::open, error)) return nullptr;
    return wrapped(inner_.opendirectory(innerat(at), name, error));
  }
  host::OwnedFile openfile(host::File* at, const std::string& name, const host::OpenMode& mode,
                           int& error) override {
    if (seam_->fails(Call::open, error)) return nullptr;
    return wrapped(inner_.openfile(innerat(at), name, mode, error));
  }
  host::OwnedFile openstream(const std::string& path, host::Stream stream, int& error) override {
    if (seam_->fails(Call::open, error)) return nullptr;
    return wrapped(inner_.openstream(path, stream, error));
  }
  host::OwnedFile openstandard(int stream, int& error) override {
    if (seam_->fails(Call::open, error)) return nullptr;
    return wrapped(inner_.openstandard(stream, error));
  }
  bool stat(host::File* at, const std::string& name, host::FileInfo& info, int& error) override {
    return !seam_->fails(Call::stat, error) && inner_.stat(innerat(at), name, info, error);
  }
  bool statpath(const std::string& path, host::FileInfo& info, host::EntryInfo& entry,
                int& error) override {
    return !seam_->fails(Call::stat, error) && inner_.statpath(path, info, entry, error);
  }
  bool ownership(host::File* at, const std::string& name, host::Ownership& ownership,
                 int& error) override {
    return !seam_->fails(Call::stat, error) &&
           inner_.ownership(innerat(at), name, ownership, error);
  }
  bool unlink(host::File* at, const std::string& name, int& error) override {
    return !seam_->fails(Call::unlink, error) && inner_.unlink(innerat(at), name, error);
  }
  bool rename(host::File* at, const std::string& from, const std::string& to, int& error) override {
    return !seam_->fails(Call::rename, error) && inner_.rename(innerat(at), from, to, error);
  }
  bool link(host::File* at, const std::string& from, const std::string& to, int& error) override {
    return !seam_->fails(Call::link, error) && inner_.link(innerat(at), from, to, error);
  }

 protected:
  host::File* innerat(host::File* at) override { return underfile(at, seam_.get()); }

 private:
  host::OwnedFile wrapped(host::OwnedFile inner) {
    return FaultyFile::wrapped(std::move(inner), seam_);
  }

  std::shared_ptr<Seam> seam_;
};

class FaultyLocks : public host::Locks {
 public:
  FaultyLocks(host::Locks& under, std::shared_ptr<Seam> seam)
      : inner_(under), seam_(std::move(seam)) {}

  host::OwnedFile openlock(host::File* at, const std::string& name, int& error) override {
    if (seam_->fails(Call::lock, error)) return nullptr;
    return FaultyFile::wrapped(inner_.openlock(underfile(at, seam_.get()), name, error), seam_);
  }
  bool processalive(long pid) override { return inner_.processalive(pid); }

 private:
  host::Locks& inner_;
  std::shared_ptr<Seam> seam_;
};

}  // namespace

// The host in front of another: its file system and locks faulty, its
// console and surroundings the other's.
class FaultyHost {
 public:
  explicit FaultyHost(host::Host& under)
      : files_(under.files, seam_),
        locks_(under.locks, seam_),
        host_{files_, locks_, under.console, under.surroundings} {}

  host::Host& host() { return host_; }
  Seam& seam() { return *seam_; }

 private:
  std::shared_ptr<Seam> seam_ = std::make_shared<Seam>();
  FaultyFileSystem files_;
  FaultyLocks locks_;
  host::Host host_;
};

namespace {

// The seams that live, the last made last.
std::vector<FaultyHost*>& seams() {
  static std::vector<FaultyHost*> live;
  return live;
}

// The seam whose host that is, when no plan is in force there.
FaultyHost* freeseamof(host::Host& host) {
  for (FaultyHost* seam : seams()) {
    if (&seam->host() == &host && seam->seam().plan == nullptr) return seam;
  }
  return nullptr;
}

}  // namespace

FaultSeam::FaultSeam(host::Host& under) : host_(std::make_unique<FaultyHost>(under)) {
  seams().push_back(host_.get());
}

FaultSeam::~FaultSeam() { std::erase(seams(), host_.get()); }

host::Host& FaultSeam::host() { return host_->host(); }

PlanInForce::PlanInForce(host::Host& under, const Plan& plan)
    : plan_(std::make_unique<Plan>(plan)), at_(freeseamof(under)) {
  if (at_ == nullptr) {
    own_ = std::make_unique<FaultyHost>(under);
    at_ = own_.get();
  }
  at_->seam().plan = plan_.get();
}

PlanInForce::~PlanInForce() { at_->seam().plan = nullptr; }

host::Host& PlanInForce::host() { return at_->host(); }

const Plan& PlanInForce::plan() const { return *plan_; }

namespace {

Plan failing(Call call, int error, int skip, int times) {
  return {.failing = true, .call = call, .error = error, .skip = skip, .times = times};
}

}  // namespace

InjectedFault::InjectedFault(Call call, int error, int skip, int times)
    : InjectedFault(host::realhost(), call, error, skip, times) {}

InjectedFault::InjectedFault(host::Host& under, Call call, int error, int skip, int times)
    : inforce_(under, failing(call, error, skip, times)) {}

int InjectedFault::failures() const { return inforce_.plan().failures; }

CallCounter::CallCounter() : CallCounter(host::realhost()) {}

CallCounter::CallCounter(host::Host& under) : inforce_(under, Plan{}) {}

int CallCounter::count(Call call) const { return inforce_.plan().counts[static_cast<int>(call)]; }

}  // namespace corvane::testing

// The dry host's locks: what the run would lock is opened as the run opens
// it, and its lock is looked at, not taken (DryFile::lock).
#pragma once

#include <string>

#include "dryrun/overlay.h"

namespace corvane::dryrun {

class DryLocks final : public host::Locks {
 public:
  explicit DryLocks(Overlay& overlay) : overlay_(overlay) {}

  OwnedFile openlock(host::File* at, const std::string& name, int& error) override;
  bool processalive(long pid) override;

 private:
  Overlay& overlay_;
};

}  // namespace corvane::dryrun

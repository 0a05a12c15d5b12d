// The opens of the files that a run locks, through the overlay.
#include "dryrun/drylocks.h"

#include <cerrno>
#include <utility>

#include "dryrun/dryfile.h"

namespace corvane::dryrun {

// A file the run made is opened as the dry run's own (no other process can
// hold a lock on it), a real one as the run opens it.
OwnedFile DryLocks::openlock(host::File* at, const std::string& name, int& error) {
  Place place = overlay_.followed(overlay_.placeof(DryFile::realof(at), name, error), error);
  if (!place.found) return nullptr;
  bool removed = false;
  std::shared_ptr<Node> node = overlay_.overlaid(place, removed);
  if (removed) {
    error = ENOENT;
    return nullptr;
  }
  if (node != nullptr) return DryFile::open(overlay_, std::move(node), Access::read, error);
  OwnedFile real = overlay_.real().locks.openlock(place.directory, place.last, error);
  if (!real) return nullptr;
  return std::make_unique<DryFile>(overlay_, std::move(real));
}

// Another run is asked of as it is.
bool DryLocks::processalive(long pid) { return overlay_.real().locks.processalive(pid); }

}  // namespace corvane::dryrun

// The dry host: a host that a run can be made on without changing anything
// on disk, for the check of a script. It is copy-on-write over the real
// file system, held in memory:
// - reads, listings and file information come from the real files, unless
//   the run has changed them;
// - files that the run creates, truncates, writes, renames or deletes live in
//   the overlay, and later reads, listings and lookups see them, through a
//   symbolic link too;
// - nothing on disk is opened for writing, created, renamed, deleted or
//   locked: the lock is checked, not taken;
// - the console and standard error are not written;
// - devices and other special files get the answer the run would get,
//   without an open that could block or act;
// - a failure the real system would give at an open or a write is given
//   where it can be known in advance (permissions, a read-only mount, an
//   immutable file, a running program, the file-size limit). Free space
//   cannot be known: writes are taken whole.
// Each of its parts stands on the abstract interface, not on one that
// forwards: every call is decided here, and a call added to an interface
// does not build until it is, so that none reaches the real disk during a
// check unnoticed. Those that only read or ask (the clock, the environment)
// go to the real host by name.
#pragma once

#include <cstdint>
#include <utility>

#include "dryrun/dryconsole.h"
#include "dryrun/dryfilesystem.h"
#include "dryrun/drylocks.h"
#include "dryrun/drysurroundings.h"
#include "dryrun/overlay.h"

namespace corvane::dryrun {

class DryHost {
 public:
  // Over the real host, which must outlive it, as must the dry host every
  // file it gives.
  explicit DryHost(host::Host& real);
  DryHost(const DryHost&) = delete;
  DryHost& operator=(const DryHost&) = delete;

  // The host to make the run on.
  host::Host& host() { return host_; }

  // Told, as the run goes, of what cannot be foretold: the words for it, and
  // whether it is a warning (the content of a device, a FIFO or standard
  // input, on which how the run ends depends) or a note (another run's lock,
  // which a run would wait for; the bytes of a random device, which the check
  // makes up). Each is told once.
  void onunforeseeable(UnforeseeableListener listener) {
    overlay_.onunforeseeable(std::move(listener));
  }

  // The bytes the run has written to files, for the note on free space.
  uint64_t byteswritten() const { return overlay_.byteswritten(); }

 private:
  Overlay overlay_;
  DryFileSystem files_;
  DryLocks locks_;
  DryConsole console_;
  DrySurroundings surroundings_;
  host::Host host_;
};

}  // namespace corvane::dryrun

// Standard input under --check and --strict: read once, the first time the
// check's run opens it (KYBD:), within the bound of what a run reads from a
// stream, and given to the check and then to the run, so that the two see
// the same bytes. A terminal is not read: what an operator will type cannot
// be foretold.
#pragma once

#include <set>
#include <string>

#include "host/forwarding.h"

namespace corvane {

// What standard input gave, once read.
struct InputBytes {
  bool read = false;   // it was read (by the check's run)
  std::string bytes;   // at most one byte more than a run reads from a stream
  int error = 0;       // the system's error that ended the reading, 0 for none
  bool ended = false;  // its end (or the error) was met after the bytes
};

// A table in front of another: a duplicate of descriptor 0 reads the bytes
// of `input`, from one position that every duplicate shares, as they share
// the real descriptor's offset. With `source`, the bytes are read from it
// at the first duplicate when standard input is not a terminal, and
// standard input ends after them; without, the bytes are those read before,
// and reads go on from standard input itself after them (a run that stops
// at its bound never gets there). Until the bytes are read, it forwards.
class GivenInput final : public host::ForwardingSystem {
 public:
  GivenInput(host::System& inner, InputBytes& input, host::System* source);

  int duplicate(int fd, int& error) override;
  long read(int fd, void* buffer, size_t size, uint64_t offset, int& error) override;
  bool close(int fd, int& error) override;

 private:
  void readsource();

  InputBytes& input_;
  host::System* source_;
  uint64_t position_ = 0;
  std::set<int> given_;  // the duplicates of descriptor 0 open now
};

}  // namespace corvane

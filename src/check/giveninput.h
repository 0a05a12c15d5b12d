// Standard input under --check and --strict: read once, the first time the
// check's run opens it (KYBD:), within the bound of what a run reads from a
// stream, and given to the check and then to the run, so that the two see
// the same bytes. A terminal is not read: what an operator will type cannot
// be foretold.
#pragma once

#include <cstdint>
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

// A file system in front of another: a second open of standard input reads
// the bytes of `input`, from one position that every such open shares, as
// they share the real standard input's offset. With `source`, the bytes are
// read from its standard input at the first such open when that is not a
// terminal, and standard input ends after them; without, the bytes are
// those read before, and reads go on from standard input itself after them
// (a run that stops at its bound never gets there). Until the bytes are
// read, it forwards.
class GivenInput final : public host::ForwardingFileSystem {
 public:
  GivenInput(host::FileSystem& inner, InputBytes& input, host::FileSystem* source);

  host::OwnedFile openstandard(int stream, int& error) override;

 protected:
  host::File* innerat(host::File* at) override;

 private:
  // An open of standard input whose reads where it stands take the given
  // bytes; the rest of its calls go to the inner file.
  class GivenFile final : public host::ForwardingFile {
   public:
    GivenFile(host::OwnedFile inner, GivenInput& given);
    ~GivenFile() override;
    long read(void* buffer, size_t size, uint64_t offset, int& error) override;

   private:
    GivenInput& given_;
  };

  // Reads the source's standard input, once and up to the bound, when it is
  // not a terminal. False with the error of its open.
  bool readsource(int& error);
  // A read where standard input stands: the given bytes, then the error or
  // the end met reading them, then (without a source) the inner file's.
  long readgiven(host::File& inner, void* buffer, size_t size, int& error);

  InputBytes& input_;
  host::FileSystem* source_;
  uint64_t position_ = 0;        // in the bytes, for every open of standard input
  std::set<host::File*> given_;  // the opens of standard input given now
};

}  // namespace corvane

// An output file that is put in place whole or not at all: it is written
// under a temporary name beside its target and renamed over the target once
// it is written and closed. Until then, and after any failure, the target
// stays as it was and the temporary file is removed; a signal that ends the
// process removes it too.
#pragma once

#include <string>

#include "host/file.h"
#include "host/host.h"

namespace corvane::view {

class ReplacedFile {
 public:
  // Makes the temporary file for the named target. A target that exists and
  // is no regular file (a device, a FIFO) is written in place instead. One
  // that exists lends the temporary file its mode (and, for root, its owner
  // and group); one reached by a symbolic link is replaced where the link
  // leads, so the link stays. All through `host`. Throws Failure.
  ReplacedFile(host::Host& host, const std::string& name);
  ~ReplacedFile();
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  // The file written: the temporary one, or the target in place.
  host::File& file() { return *file_; }
  // Closes the file and puts it in its target's place. Throws Failure.
  void commit();

 private:
  void opentemporary(bool existed);

  host::Host& host_;
  std::string shownname_;
  host::OwnedFile directory_;  // the target's directory, when replacing
  std::string target_;         // the target's name in it
  std::string temporary_;      // the temporary file's name; "" when in place
  int leftover_ = -1;          // its note for removal at a signal
  host::OwnedFile file_;
};

}  // namespace corvane::view

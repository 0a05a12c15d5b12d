// Standard input read once and given again, to the check and to the run.
#include "check/giveninput.h"

#include <algorithm>
#include <cstring>

#include "io/textfile.h"

namespace corvane {

namespace {

// One byte past what a run reads from a stream, so that a run given the
// bytes meets the bound where it would.
constexpr uint64_t kMostRead = kLongestStreamedText + 1;
constexpr size_t kPiece = 65536;

}  // namespace

GivenInput::GivenInput(host::System& inner, InputBytes& input, host::System* source)
    : ForwardingSystem(inner), input_(input), source_(source) {}

void GivenInput::readsource() {
  if (input_.read || source_ == nullptr || source_->isterminal(0)) return;
  input_.read = true;
  std::string piece(kPiece, '\0');
  while (input_.bytes.size() < kMostRead) {
    size_t wanted = std::min<uint64_t>(kPiece, kMostRead - input_.bytes.size());
    long n = source_->read(0, piece.data(), wanted, host::kAtPosition, input_.error);
    if (n <= 0) {
      input_.ended = true;
      if (n == 0) input_.error = 0;
      return;
    }
    input_.bytes.append(piece, 0, static_cast<size_t>(n));
  }
}

int GivenInput::duplicate(int fd, int& error) {
  if (fd != 0) return inner_.duplicate(fd, error);
  readsource();
  int copy = inner_.duplicate(fd, error);
  if (copy >= 0 && input_.read) given_.insert(copy);
  return copy;
}

long GivenInput::read(int fd, void* buffer, size_t size, uint64_t offset, int& error) {
  if (offset != host::kAtPosition || !given_.contains(fd))
    return inner_.read(fd, buffer, size, offset, error);
  if (position_ < input_.bytes.size()) {
    size_t count = std::min<uint64_t>(size, input_.bytes.size() - position_);
    std::memcpy(buffer, input_.bytes.data() + position_, count);
    position_ += count;
    return static_cast<long>(count);
  }
  if (input_.error != 0) {
    error = input_.error;
    return -1;
  }
  if (input_.ended || source_ != nullptr) return 0;
  return inner_.read(fd, buffer, size, offset, error);
}

bool GivenInput::close(int fd, int& error) {
  given_.erase(fd);
  return inner_.close(fd, error);
}

}  // namespace corvane

// Standard input read once and given again, to the check and to the run.
#include "check/giveninput.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "io/textfile.h"

namespace corvane {

namespace {

// One byte past what a run reads from a stream, so that a run given the
// bytes meets the bound where it would.
constexpr uint64_t kMostRead = kLongestStreamedText + 1;
constexpr size_t kPiece = 65536;
constexpr int kStandardInput = 0;

}  // namespace

GivenInput::GivenFile::GivenFile(host::OwnedFile inner, GivenInput& given)
    : ForwardingFile(std::move(inner)), given_(given) {
  // innerat() recognises a wrapper by its address alone, so each one is entered here for as long
  // as it lives.
  given_.given_.insert(this);
}

// Reaches back into the GivenInput, which must therefore outlive every file it handed out.
GivenInput::GivenFile::~GivenFile() { given_.given_.erase(this); }

long GivenInput::GivenFile::read(void* buffer, size_t size, uint64_t offset, int& error) {
  // A read at an explicit offset bypasses the given bytes and leaves the shared position alone.
  if (offset != host::kAtPosition) return inner_->read(buffer, size, offset, error);
  return given_.readgiven(*inner_, buffer, size, error);
}

GivenInput::GivenInput(host::FileSystem& inner, InputBytes& input, host::FileSystem* source)
    : ForwardingFileSystem(inner), input_(input), source_(source) {}

bool GivenInput::readsource(int& error) {
  if (input_.read || source_ == nullptr) return true;
  host::OwnedFile standard = source_->openstandard(kStandardInput, error);
  if (!standard) return false;
  if (standard->isterminal()) return true;
  // Set before the first read, so that a failing read counts too and no later open reads the
  // source again.
  input_.read = true;
  std::string piece(kPiece, '\0');
  while (input_.bytes.size() < kMostRead) {
    size_t wanted = std::min<uint64_t>(kPiece, kMostRead - input_.bytes.size());
    long n = standard->read(piece.data(), wanted, host::kAtPosition, input_.error);
    if (n <= 0) {
      input_.ended = true;
      // Only a negative count keeps its error; readgiven() then repeats it after the bytes.
      if (n == 0) input_.error = 0;
      return true;
    }
    input_.bytes.append(piece, 0, static_cast<size_t>(n));
  }
  // The bound was reached with ended still false, so without a source readgiven() goes on to the
  // inner file.
  return true;
}

host::OwnedFile GivenInput::openstandard(int stream, int& error) {
  if (stream != kStandardInput) return inner_.openstandard(stream, error);
  if (!readsource(error)) return nullptr;
  host::OwnedFile standard = inner_.openstandard(stream, error);
  if (!standard || !input_.read) return standard;
  return std::make_unique<GivenFile>(std::move(standard), *this);
}

long GivenInput::readgiven(host::File& inner, void* buffer, size_t size, int& error) {
  if (position_ < input_.bytes.size()) {
    // With 100 bytes held and the position at 90, a read of 64 gives 10; the next call finds the
    // bytes used up.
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
  return inner.read(buffer, size, host::kAtPosition, error);
}

host::File* GivenInput::innerat(host::File* at) {
  // The cast is sound only because membership in the set proves that the pointer is a GivenFile.
  return given_.contains(at) ? &static_cast<GivenFile*>(at)->inner() : at;
}

}  // namespace corvane

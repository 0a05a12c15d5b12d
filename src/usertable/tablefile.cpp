// Reading and writing the files of corvane-users over the host layer.
#include "tablefile.h"

#include <cstring>

#include "host/descriptor.h"
#include "host/system.h"
#include "host/wholefile.h"

namespace corvane::usertable {

namespace {

constexpr size_t kPiece = 64 * 1024;
constexpr int kStandardOutput = 1;

// Gathers the bytes of one line across the pieces that hold it.
class LineGatherer {
 public:
  explicit LineGatherer(TableReader& reader) : reader_(reader) {}

  void take(std::string_view piece) {
    for (size_t end = piece.find('\n'); end != std::string_view::npos; end = piece.find('\n')) {
      append(piece.substr(0, end));
      reader_.readline(line_);
      line_.clear();
      piece.remove_prefix(end + 1);
    }
    append(piece);
  }

  void finish() {
    if (!line_.empty()) reader_.readline(line_);
  }

 private:
  void append(std::string_view bytes) {
    if (line_.size() + bytes.size() > kLongestTableLine)
      throw TableError(reader_.linesread() + 1, "the line is longer than " +
                                                    std::to_string(kLongestTableLine) +
                                                    " bytes; this is no users table");
    line_ += bytes;
  }

  TableReader& reader_;
  std::string line_;
};

Failure filefailure(const std::string& name, int error) {
  return failure(name + ": " + std::strerror(error));
}

}  // namespace

void readtablefile(const std::string& path, TableReader& reader) {
  int error = 0;
  host::Descriptor file(host::system().openstream(path, host::Stream::read, error));
  if (!file.valid()) throw filefailure(path, error);
  LineGatherer gatherer(reader);
  std::string buffer(kPiece, '\0');
  for (;;) {
    long count =
        host::system().read(file.get(), buffer.data(), buffer.size(), host::kAtPosition, error);
    if (count < 0) throw filefailure(path, error);
    if (count == 0) break;
    gatherer.take(std::string_view(buffer.data(), static_cast<size_t>(count)));
  }
  gatherer.finish();
}

std::string readuserfile(const std::string& path) {
  std::string bytes;
  int error = 0;
  if (!host::readwholefile(path, bytes, error)) throw filefailure(path, error);
  return bytes;
}

void writeuserfile(const std::string& path, std::string_view bytes) {
  int error = 0;
  if (!host::writewholefile(path, bytes, error)) throw filefailure(path, error);
}

void writestandardoutput(std::string_view text) {
  int error = 0;
  if (!host::writewholefd(kStandardOutput, text, error))
    throw filefailure("standard output", error);
}

}  // namespace corvane::usertable

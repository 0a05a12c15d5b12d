// Fuzz target: the text-file line reader on any bytes. The first input byte
// chooses, line by line, whether atend is asked before readline; the rest is
// the file. Every line must be the one the plain model reads, every end and
// error must come where the model has them, no line holds a NUL or more
// than 32,766 bytes, and no descriptor is left open.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/host.h"
#include "io/closing.h"
#include "io/fatal.h"
#include "io/textfile.h"
#include "linemodel.h"
#include "sandbox.h"
#include "verdict.h"

namespace {

using corvane::FatalError;
using corvane::fuzz::printable;

constexpr int kChannel = 3;

// The line, or the error number with which readline ends the run.
int readoneline(std::string& line) {
  try {
    line = corvane::readline(kChannel);
    return 0;
  } catch (const FatalError& error) {
    return error.number;
  }
}

void readwhole(const std::string& file, unsigned char pattern) {
  corvane::fuzz::LineModel model(file);
  corvane::openinput(corvane::host::realhost(), kChannel, "in.txt");
  for (size_t call = 0;; ++call) {
    FUZZ_CHECK(call <= file.size() + 1, "more lines than bytes");
    if (pattern & (1u << (call % 8))) {
      bool end = corvane::atend(kChannel);
      FUZZ_CHECK(end == model.atend(), "atend at line " + std::to_string(call));
      if (end) break;
    }
    std::string expected, line;
    int expectederror = model.readline(expected);
    int error = readoneline(line);
    FUZZ_CHECK(error == expectederror,
               "line " + std::to_string(call) + ": error " + std::to_string(error));
    if (error != 0) break;
    FUZZ_CHECK(line == expected, "line " + std::to_string(call) + ": " + printable(line) +
                                     " instead of " + printable(expected));
    FUZZ_CHECK(line.find('\0') == std::string::npos, printable(line));
    FUZZ_CHECK(line.size() <= 32766, std::to_string(line.size()));
  }
  corvane::closefile(kChannel);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  unsigned char pattern = size > 0 ? data[0] : 0xFF;
  std::string file(reinterpret_cast<const char*>(data), size);
  if (size > 0) file.erase(0, 1);
  corvane::fuzz::Sandbox sandbox;
  corvane::fuzz::writefile(sandbox.file("in.txt"), file);
  int descriptors = corvane::testing::openfiledescriptors();
  readwhole(file, pattern);
  FUZZ_CHECK(corvane::testing::openfiledescriptors() == descriptors, "a descriptor was left open");
  return 0;
}

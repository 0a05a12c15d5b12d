// The file-layer fixture: drive C: and the working directory set up, and
// every channel closed at the end of each test.
#include "support/iotest.h"

#include "io/closing.h"
#include "io/fatal.h"

namespace corvane::testing {

IoTest::IoTest() : cwd_(temp.path()) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string name = std::string("CORVANE_DRIVE_") + letter;
    drives_.emplace_back(name,
                         letter == 'C' ? std::optional<std::string>(temp.path()) : std::nullopt);
  }
}

void IoTest::TearDown() { closeeverything(); }

void IoTest::makedirectory(std::string_view name) const { testing::makedirectory(host(name)); }

void closeeverything() {
  for (int attempt = 0; attempt < 256; ++attempt) {
    try {
      closeall();
      return;
    } catch (const FatalError&) {
      // the file was given up; go on with the others
    }
  }
}

}  // namespace corvane::testing

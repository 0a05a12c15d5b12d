// Fuzz target: fullpath on any name, from a current directory two levels
// below the root of C:, with D: mapped and every other drive missing. A name
// either ends the run with "Bad file name" or "Device unavailable", or gives
// a path of at most 129 characters, upper-cased, that starts with a drive
// and ":\", whose components keep the 8.3 rules, and that fullpath gives
// back unchanged. A device name is left as it was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/host.h"
#include "io/fatal.h"
#include "io/filename.h"
#include "sandbox.h"
#include "verdict.h"

namespace {

using corvane::FatalError;
using corvane::FullPath;
using corvane::fuzz::printable;

// The sandbox stays for the whole run: fullpath never looks at files.
void prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  static corvane::fuzz::Sandbox box;
  corvane::fuzz::makedirectory(box.file("sub"));
  corvane::fuzz::makedirectory(box.file("sub/deeper"));
  corvane::fuzz::makedirectory(box.file("d"));
  setenv("CORVANE_DRIVE_D", box.file("d").c_str(), 1);
  box.enter("sub/deeper");
}

bool islower(char c) { return c >= 'a' && c <= 'z'; }

// One component: at most 8 characters, then at most a dot and 3 more; no
// separator, no refused character, not "." or ".." and not ending in a dot.
void checkcomponent(const std::string& component, const std::string& name) {
  FUZZ_CHECK(component.find_first_of("\\/\"+,:;<=>[]|") == std::string::npos, printable(name));
  for (char c : component) FUZZ_CHECK(static_cast<unsigned char>(c) >= 32, printable(name));
  size_t dot = component.find('.');
  if (dot == std::string::npos) {
    FUZZ_CHECK(component.size() <= 8, printable(name));
    return;
  }
  FUZZ_CHECK(dot > 0 && dot <= 8, printable(name));
  FUZZ_CHECK(component.find('.', dot + 1) == std::string::npos, printable(name));
  size_t extension = component.size() - dot - 1;
  FUZZ_CHECK(extension >= 1 && extension <= 3, printable(name));
}

void checkpath(const FullPath& path, const std::string& name) {
  std::string text = path.text();
  FUZZ_CHECK(text.size() <= 129, printable(name) + " gave " + printable(text));
  FUZZ_CHECK(text.size() >= 3 && text[1] == ':' && text[2] == '\\', printable(text));
  for (char c : text) FUZZ_CHECK(!islower(c), printable(text));
  char drive = name.size() >= 2 && name[1] == ':' ? name[0] : 'C';
  if (islower(drive)) drive = static_cast<char>(drive - 32);
  FUZZ_CHECK(text[0] == drive, printable(name) + " gave " + printable(text));
  for (const std::string& component : path.components) checkcomponent(component, name);
  FullPath again = corvane::fullpath(corvane::host::realhost(), text);
  FUZZ_CHECK(again.text() == text, printable(text) + " gave " + printable(again.text()));
  FUZZ_CHECK(again.pattern == path.pattern, printable(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  prepare();
  std::string name(reinterpret_cast<const char*>(data), size);
  FullPath path;
  try {
    path = corvane::fullpath(corvane::host::realhost(), name);
  } catch (const FatalError& error) {
    FUZZ_CHECK(error.number == corvane::kBadFileName || error.number == corvane::kDeviceUnavailable,
               printable(name) + ": error " + std::to_string(error.number));
    return 0;
  }
  if (corvane::isdevicename(name)) {
    FUZZ_CHECK(path.device == name && path.text() == name, printable(name));
    return 0;
  }
  FUZZ_CHECK(path.device.empty(), printable(name));
  checkpath(path, name);
  return 0;
}

// Fuzz target: the script splitter and the dispatch on any line. The keyword
// is the line's bytes before the first blank and the argument those after
// it, both with A-Z lowered and nothing else changed; a line runs exactly
// the handler whose keyword it has, with that argument, or with its number
// value (whose failures are the only ones allowed), and nothing otherwise.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/host.h"
#include "io/fatal.h"
#include "page/numvalue.h"
#include "page/storesingle.h"
#include "run/command.h"
#include "run/runcommand.h"
#include "verdict.h"

namespace {

using corvane::Command;
using corvane::FatalError;
using corvane::fuzz::printable;

struct Calls {
  std::vector<std::string> handlers;
  std::string text;
  float number = 0;
};
Calls calls;

void nonehandler(corvane::host::Host&) { calls.handlers.push_back("numusers"); }
void texthandler(corvane::host::Host&, std::string_view argument) {
  calls.handlers.push_back("addfile");
  calls.text = std::string(argument);
}
void numberhandler(corvane::host::Host&, float argument) {
  calls.handlers.push_back("secsub");
  calls.number = argument;
}

const Command kTable[] = {
    {"numusers", nonehandler},
    {"addfile", texthandler},
    {"secsub", numberhandler},
};

std::string lowered(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return text;
}

void checksplit(const std::string& line, const corvane::CommandLine& split) {
  std::string expected = lowered(line);
  size_t blank = line.find(' ');
  std::string keyword = blank == std::string::npos ? expected : expected.substr(0, blank);
  std::string argument = blank == std::string::npos ? "" : expected.substr(blank + 1);
  FUZZ_CHECK(split.keyword == keyword,
             printable(line) + " gave keyword " + printable(split.keyword));
  FUZZ_CHECK(split.argument == argument,
             printable(line) + " gave argument " + printable(split.argument));
  FUZZ_CHECK(split.keyword.find(' ') == std::string::npos, printable(line));
}

// What the number handler must be given: the argument's value stored into a
// single, or the error that reading or storing it ends the run with.
int expectednumber(const std::string& argument, float& number) {
  try {
    number = corvane::storesingle(corvane::numvalue(argument));
    return 0;
  } catch (const FatalError& error) {
    return error.number;
  }
}

void checkdispatch(const std::string& line, const corvane::CommandLine& split) {
  calls = Calls();
  int error = 0;
  try {
    corvane::runcommand(corvane::host::realhost(), line, kTable);
  } catch (const FatalError& failure) {
    error = failure.number;
  }
  bool known =
      split.keyword == "numusers" || split.keyword == "addfile" || split.keyword == "secsub";
  if (split.keyword == "secsub") {
    float number = 0;
    int expectederror = expectednumber(split.argument, number);
    FUZZ_CHECK(error == expectederror, printable(line) + ": error " + std::to_string(error));
    if (error != 0) {
      FUZZ_CHECK(calls.handlers.empty(), printable(line));
      return;
    }
    FUZZ_CHECK(std::memcmp(&calls.number, &number, sizeof number) == 0, printable(line));
  }
  FUZZ_CHECK(error == 0, printable(line) + ": error " + std::to_string(error));
  FUZZ_CHECK(calls.handlers.size() == (known ? 1u : 0u), printable(line));
  if (known) FUZZ_CHECK(calls.handlers[0] == split.keyword, printable(line));
  if (split.keyword == "addfile") FUZZ_CHECK(calls.text == split.argument, printable(line));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  corvane::CommandLine split = corvane::splitcommand(line);
  checksplit(line, split);
  checkdispatch(line, split);
  return 0;
}

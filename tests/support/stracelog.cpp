// Reading an strace log into calls numbered by kind; see stracelog.h.
#include "support/stracelog.h"

#include <algorithm>
#include <regex>
#include <sstream>

#include "support/process.h"

namespace corvane::testing {

// The probe runs once in the process and later calls reuse its answer.
bool stracecantrace() {
  static const bool works = commandworks("strace -qq -o /dev/null true");
  return works;
}

CallLog::CallLog(const std::string& text) {
  static const std::regex line(R"(^(?:\d+ +)?(\w+)\((.*)\) += (-?\d+))");
  std::istringstream lines(text);
  for (std::string entry; std::getline(lines, entry);) {
    std::smatch found;
    if (!std::regex_search(entry, found, line)) continue;
    // Numbers run from 1 within each kind, and failed calls count too: in openat, read, openat the
    // last is openat number 2.
    calls_.push_back({found[1], found[2], std::stol(found[3]), ++counts_[found[1]]});
  }
}

// Finds the first openat of the name, even a failed one, whose arguments contain the flag if one
// is given. The descriptor is left untouched when nothing matches.
CallNumber CallLog::open(const std::string& name, long& descriptor, const std::string& flag) const {
  for (const Call& call : calls_) {
    if (call.name != "openat" || !names(call, name)) continue;
    if (!flag.empty() && call.arguments.find(flag) == std::string::npos) continue;
    descriptor = call.result;
    return {call.name, call.number, static_cast<int>(&call - calls_.data()), call.result};
  }
  return {};
}

CallNumber CallLog::on(const std::string& kind, const std::string& name, int nth,
                       const std::string& flag) const {
  long descriptor = -1;
  CallNumber opened = open(name, descriptor, flag);
  std::string fd = std::to_string(descriptor);
  bool after = false;
  int seen = 0;
  for (const Call& call : calls_) {
    // Calls before the opening are passed over, since the same descriptor number may have stood
    // for another file then.
    if (call.name == "openat" && call.number == opened.number) after = true;
    // The comma keeps descriptor 3 from matching 30, and the plain comparison catches calls with a
    // single argument, such as close(3).
    bool onfd = call.arguments == fd || call.arguments.rfind(fd + ",", 0) == 0;
    if (after && call.name == kind && onfd && ++seen == nth)
      return {call.name, call.number, static_cast<int>(&call - calls_.data()), call.result};
  }
  return {};
}

CallNumber CallLog::unlink(const std::string& name) const {
  for (const Call& call : calls_) {
    if (call.name == "unlinkat" && names(call, name))
      return {call.name, call.number, static_cast<int>(&call - calls_.data()), call.result};
  }
  return {};
}

// The search includes position from, and a negative from means the start. Positions count from 0
// over calls of all kinds, unlike the number within a kind, so one past a found position continues
// the search.
CallNumber CallLog::find(const std::string& kind, const std::string& text, int from) const {
  for (size_t at = static_cast<size_t>(std::max(from, 0)); at < calls_.size(); ++at) {
    const Call& call = calls_[at];
    if (call.name == kind && call.arguments.find(text) != std::string::npos)
      return {call.name, call.number, static_cast<int>(at), call.result};
  }
  return {};
}

CallNumber CallLog::ondescriptor(const std::string& kind, long descriptor, int from) const {
  std::string fd = std::to_string(descriptor);
  for (size_t at = static_cast<size_t>(std::max(from, 0)); at < calls_.size(); ++at) {
    const Call& call = calls_[at];
    bool onfd = call.arguments == fd || call.arguments.rfind(fd + ",", 0) == 0;
    if (call.name == kind && onfd)
      return {call.name, call.number, static_cast<int>(at), call.result};
  }
  return {};
}

// The quotes on both sides demand the whole string: a.txt matches neither "ba.txt" nor
// "/tmp/a.txt".
bool CallLog::names(const Call& call, const std::string& name) {
  return call.arguments.find("\"" + name + "\"") != std::string::npos;
}

}  // namespace corvane::testing

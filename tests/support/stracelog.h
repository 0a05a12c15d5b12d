// Reading what strace logs of a traced run: the system calls that work on a
// file, each numbered among the calls of its kind as strace's
// inject=CALL:when=N counts them, and the probe for strace itself.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace corvane::testing {

// LeakSanitizer cannot work under ptrace; a sanitized build run under
// strace goes without it (an entry for RunOptions::env).
inline constexpr const char* kNoLeakCheck = "ASAN_OPTIONS=detect_leaks=0";

// True when strace is installed and may trace here (ptrace can be refused).
bool stracecantrace();

// A system call by its kind and its number among the calls of that kind
// (0 when the log has no such call).
struct CallNumber {
  std::string call;
  int number = 0;
  int position = -1;  // its place among all the calls of the log
  long result = 0;    // what it returned (a descriptor, for an open)
};

// The calls of a traced run, one "name(arguments) = result" per line, each
// line perhaps led by the process id (strace -f).
class CallLog {
 public:
  explicit CallLog(const std::string& text);

  // The first open of the file by the name it was opened with (with the
  // flag among its flags, when one is given), and the descriptor it gave.
  CallNumber open(const std::string& name, long& descriptor, const std::string& flag = "") const;
  // The nth call of the kind on the file's descriptor after that open.
  CallNumber on(const std::string& kind, const std::string& name, int nth = 1,
                const std::string& flag = "") const;
  // The first removal of the file.
  CallNumber unlink(const std::string& name) const;
  // The first call of the kind at or after the position whose arguments
  // hold the text (a name in quotes, a flag).
  CallNumber find(const std::string& kind, const std::string& text, int from = 0) const;
  // The first call of the kind at or after the position on the descriptor.
  CallNumber ondescriptor(const std::string& kind, long descriptor, int from = 0) const;

 private:
  struct Call {
    std::string name, arguments;
    long result;
    int number;
  };
  static bool names(const Call& call, const std::string& name);

  std::vector<Call> calls_;
  std::map<std::string, int> counts_;
};

}  // namespace corvane::testing

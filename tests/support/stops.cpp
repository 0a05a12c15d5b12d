// Reading the stop of a run and of a check.
#include "support/stops.h"

#include <regex>
#include <vector>

#include "support/reportline.h"

namespace corvane::testing {

std::string stopofrun(const RunResult& run) {
  std::vector<Report> reports = endreports(run.out);
  if (reports.empty()) return "";
  std::string explained;
  // Takes the first line of standard error that is not a warning; explained stays empty when there
  // is none.
  for (size_t start = 0; start < run.err.size() && explained.empty();) {
    size_t end = run.err.find('\n', start);
    std::string line = run.err.substr(start, end - start);
    if (line.find(": warning: ") == std::string::npos) explained = line;
    start = end == std::string::npos ? run.err.size() : end + 1;
  }
  std::string where = "after its last line";
  std::smatch line;
  if (std::regex_search(explained, line, std::regex("^corvane: .*?:([0-9]+): ")))
    where = "at line " + line[1].str();
  else if (explained.find("opening the script") != std::string::npos)
    where = "before its first line";
  // When several reports end the output, the first of them names the stop.
  return where + " with \"" + reports.front().text + "\"";
}

std::string stopofcheck(const RunResult& check) {
  const std::string mark = "a run would stop ";
  size_t at = check.out.rfind(mark);
  if (at == std::string::npos) return "";
  std::string stop = check.out.substr(at + mark.size());
  stop = stop.substr(0, stop.find('\n'));
  return stop.substr(0, stop.find("; "));
}

}  // namespace corvane::testing

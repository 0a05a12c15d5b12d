// Reading the stop of a run and of a check.
#include "support/stops.h"

#include <regex>
#include <vector>

#include "support/reportline.h"

namespace corvane::testing {

// An empty result means a normal end: the output does not close with a report line. Otherwise the
// place comes from standard error and the quoted text from the first of the closing reports,
// worded as stopofcheck() returns it, so that the two can be compared.
std::string stopofrun(const RunResult& run) {
  std::vector<Report> reports = endreports(run.out);
  if (reports.empty()) return "";
  std::string explained;
  for (size_t start = 0; start < run.err.size() && explained.empty();) {
    size_t end = run.err.find('\n', start);
    std::string line = run.err.substr(start, end - start);
    // A warning is passed over, and a blank line leaves `explained` empty, so in both cases the
    // loop goes on to the next line.
    if (line.find(": warning: ") == std::string::npos) explained = line;
    start = end == std::string::npos ? run.err.size() : end + 1;
  }
  std::string where = "after its last line";
  std::smatch line;
  if (std::regex_search(explained, line, std::regex("^corvane: .*?:([0-9]+): ")))
    where = "at line " + line[1].str();
  else if (explained.find("opening the script") != std::string::npos)
    where = "before its first line";
  return where + " with \"" + reports.front().text + "\"";
}

std::string stopofcheck(const RunResult& check) {
  const std::string mark = "a run would stop ";
  size_t at = check.out.rfind(mark);
  if (at == std::string::npos) return "";
  std::string stop = check.out.substr(at + mark.size());
  stop = stop.substr(0, stop.find('\n'));
  // The last mark in the output counts, and its line is cut at the first "; ". Where that is
  // missing, find() gives npos and substr() keeps the whole line.
  return stop.substr(0, stop.find("; "));
}

namespace {

std::vector<std::string> linesof(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // Steps over the LF, so "a\n\nb" gives "a", "" and "b", while a final LF adds no empty line.
    start = end + 1;
  }
  return lines;
}

// The line without the script's name and line in front of it ("SCRIPT:N: ",
// or "SCRIPT: " for none).
std::string withoutplace(const std::string& line) {
  std::smatch place;
  if (std::regex_search(line, place, std::regex("^[^ ]*?(:[0-9]+)?: "))) return place.suffix();
  return line;
}

}  // namespace

std::vector<std::string> explanationofrun(const RunResult& run) {
  std::vector<std::string> explained;
  const std::string program = "corvane: ";
  for (const std::string& line : linesof(run.err)) {
    if (line.find(": warning: ") != std::string::npos || !line.starts_with(program)) continue;
    std::string rest = line.substr(program.size());
    // A line of a script names it with its line; one before the script's
    // first line names nothing.
    bool placed = std::regex_search(rest, std::regex("^[^ ]*?:[0-9]+: "));
    // withoutplace() also takes off a leading word without a number, such as "Note: ", so a line
    // that names no place must not go through it.
    explained.push_back(placed ? withoutplace(rest) : rest);
  }
  return explained;
}

std::vector<std::string> explanationofcheck(const RunResult& check) {
  std::vector<std::string> lines = linesof(check.out), after;
  // Without a stop this value keeps the second loop from running, and the result is empty.
  size_t stop = lines.size();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(": a run stops here: ") != std::string::npos) stop = i;
  // With six lines and the last stop at index 2, indexes 3 and 4 are kept and the closing line, 5,
  // is dropped.
  for (size_t i = stop + 1; i + 1 < lines.size(); ++i) after.push_back(withoutplace(lines[i]));
  return after;
}

std::vector<std::string> placed(std::vector<std::string> lines, const std::string& directory) {
  for (std::string& line : lines)
    for (size_t at; (at = line.find(directory)) != std::string::npos;)
      line.replace(at, directory.size(), "{dir}");
  return lines;
}

}  // namespace corvane::testing

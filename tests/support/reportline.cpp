// Finding the report lines in what a run wrote to the console.
#include "support/reportline.h"

namespace corvane::testing {

namespace {

constexpr std::string_view kMiddle = " in module CORVANE  at address ";
constexpr std::string_view kLineEnd = "\r\n";
constexpr size_t kLocationLength = 9;  // XXXX:XXXX

bool ishexdigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

bool islocation(std::string_view text) {
  if (text.size() != kLocationLength || text[4] != ':') return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (i != 4 && !ishexdigit(text[i])) return false;
  return true;
}

// Where the text of a report starts, given the output up to the end of its
// text: just after the CR LF that opens the line, with no CR or LF in the
// text itself; npos when the line is not opened so.
size_t textstart(std::string_view upto) {
  size_t last = upto.find_last_of("\r\n");
  if (last == std::string_view::npos || last == 0) return std::string_view::npos;
  if (upto.substr(last - 1, 2) != kLineEnd) return std::string_view::npos;
  return last + 1;
}

// The report whose middle part starts at `middle`, if there is a whole
// report line around it; `start` gets where the line starts.
bool reportat(std::string_view output, size_t middle, Report& report, size_t& start) {
  size_t location = middle + kMiddle.size();
  size_t end = location + kLocationLength + kLineEnd.size();
  if (end > output.size() || !islocation(output.substr(location, kLocationLength)) ||
      output.substr(location + kLocationLength, kLineEnd.size()) != kLineEnd)
    return false;
  size_t text = textstart(output.substr(0, middle));
  if (text == std::string_view::npos) return false;
  start = text - kLineEnd.size();
  report.text = std::string(output.substr(text, middle - text));
  report.location = std::string(output.substr(location, kLocationLength));
  return true;
}

}  // namespace

std::vector<Report> endreports(std::string_view output, std::string_view* before) {
  std::vector<Report> found;
  size_t length = output.size();
  const size_t shortest = kMiddle.size() + kLocationLength + kLineEnd.size();
  while (length >= shortest) {
    size_t middle = length - shortest;
    Report report;
    size_t start = 0;
    if (output.substr(middle, kMiddle.size()) != kMiddle ||
        !reportat(output, middle, report, start))
      break;
    found.insert(found.begin(), std::move(report));
    length = start;
  }
  if (before != nullptr) *before = output.substr(0, length);
  return found;
}

std::vector<Report> allreports(std::string_view output) {
  std::vector<Report> found;
  for (size_t middle = output.find(kMiddle); middle != std::string_view::npos;
       middle = output.find(kMiddle, middle + 1)) {
    Report report;
    size_t start = 0;
    if (reportat(output, middle, report, start)) found.push_back(std::move(report));
  }
  return found;
}

std::vector<std::string> texts(const std::vector<Report>& reports) {
  std::vector<std::string> result;
  for (const Report& report : reports) result.push_back(report.text);
  return result;
}

std::vector<std::string> reports(std::string_view output) { return texts(allreports(output)); }

}  // namespace corvane::testing

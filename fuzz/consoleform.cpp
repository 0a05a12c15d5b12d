// Reading the end of a run's standard output.
#include "consoleform.h"

#include "driver/version.h"
#include "io/fatal.h"

namespace corvane::fuzz {

namespace {

constexpr std::string_view kReportMiddle = " in module CORVANE  at address ";
constexpr size_t kLocationLength = 9;  // XXXX:XXXX

bool ishexdigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

bool islocation(std::string_view text) {
  if (text.size() != kLocationLength || text[4] != ':') return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (i != 4 && !ishexdigit(text[i])) return false;
  return true;
}

bool endswith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The texts of the message table; "Unprintable error" is none of them.
std::vector<std::string> messagetexts() {
  std::vector<std::string> texts;
  for (int number = 1; number <= 255; ++number) {
    std::string text = errortext(number);
    if (text != errortext(0)) texts.push_back(text);
  }
  return texts;
}

// Takes one report off the end of the output; false when it has none.
bool takereport(std::string_view& output, std::string& text) {
  static const std::vector<std::string> texts = messagetexts();
  if (!endswith(output, "\r\n") || output.size() < kLocationLength + 2) return false;
  std::string_view rest = output.substr(0, output.size() - 2);
  if (!islocation(rest.substr(rest.size() - kLocationLength))) return false;
  rest.remove_suffix(kLocationLength);
  if (!endswith(rest, kReportMiddle)) return false;
  rest.remove_suffix(kReportMiddle.size());
  for (const std::string& candidate : texts) {
    if (endswith(rest, "\r\n" + candidate)) {
      text = candidate;
      output = rest.substr(0, rest.size() - candidate.size() - 2);
      return true;
    }
  }
  return false;
}

std::string banner() {
  return std::string("\r\n\r\nCorvane for VBBS Version ") + kVersionText +
         "\r\n\r\nCorvane being compiled...\r\n\r\n";
}

}  // namespace

ConsoleForm consoleform(const std::string& output) {
  ConsoleForm form;
  form.banner = output.compare(0, banner().size(), banner()) == 0;
  std::string_view rest = output;
  std::string text;
  while (takereport(rest, text)) form.reports.push_back(text);
  form.greeting = form.reports.empty() && endswith(output, "....\r\n\r\n") &&
                  output.find("Corvane file written to disk, ") != std::string::npos;
  return form;
}

}  // namespace corvane::fuzz

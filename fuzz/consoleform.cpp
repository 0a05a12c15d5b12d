// Reading the end of a run's standard output.
#include "consoleform.h"

#include <algorithm>

#include "cli/version.h"
#include "io/messages.h"
#include "support/reportline.h"

namespace corvane::fuzz {

namespace {

bool endswith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// True for the texts of the message table; "Unprintable error" is none of them.
bool ismessagetext(const std::string& text) {
  return std::ranges::any_of(messages(),
                             [&](const Message& message) { return text == message.text; });
}

std::string banner() {
  return std::string("\r\n\r\nCorvane for VBBS Version ") + kVersionText +
         "\r\n\r\nCorvane being compiled...\r\n\r\n";
}

}  // namespace

ConsoleForm consoleform(const std::string& output) {
  ConsoleForm form;
  form.banner = output.compare(0, banner().size(), banner()) == 0;
  std::vector<testing::Report> reports = testing::endreports(output);
  for (auto it = reports.rbegin(); it != reports.rend() && ismessagetext(it->text); ++it)
    form.reports.push_back(it->text);
  form.greeting = form.reports.empty() && endswith(output, "....\r\n\r\n") &&
                  output.find("Corvane file written to disk, ") != std::string::npos;
  return form;
}

}  // namespace corvane::fuzz

// Reading the report lines in what a run writes to the console. A report
// line is CR LF, the error's text, " in module CORVANE  at address ", a
// location of the form XXXX:XXXX (upper-case hexadecimal digits) and CR LF.
// Shared by the tests and the fuzz targets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::testing {

struct Report {
  std::string text;      // "Disk full"
  std::string location;  // "0A3F:0012"
};

// The report lines that end the output, in the order written; empty when
// it does not end in one. `before`, when given, gets the output before them.
std::vector<Report> endreports(std::string_view output, std::string_view* before = nullptr);

// Every report line in the output, wherever it stands, in order.
std::vector<Report> allreports(std::string_view output);

// The texts of the reports.
std::vector<std::string> texts(const std::vector<Report>& reports);

// The texts of every report line in the output, in order.
std::vector<std::string> reports(std::string_view output);

}  // namespace corvane::testing

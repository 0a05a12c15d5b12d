// The error texts' table, the report line byte for byte, and fatal's throw
// with the location of the request.
#include "io/fatal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/reportline.h"

namespace corvane {
namespace {

// Numbers without a row get a text too, never a null pointer: the cases take both ends (0 and
// 255), a gap inside the table (12) and the number just past its last row (77).
TEST(ErrorText, TableRowsAndUnprintable) {
  struct Case {
    int number;
    const char* text;
  } cases[] = {
      {5, "Illegal function call"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {11, "Division by zero"},
      {13, "Type mismatch"},
      {14, "Out of string space"},
      {24, "Device timeout"},
      {25, "Device fault"},
      {27, "Out of paper"},
      {52, "Bad file name or number"},
      {53, "File not found"},
      {54, "Bad file mode"},
      {55, "File already open"},
      {57, "Device I/O error"},
      {59, "Bad record length"},
      {61, "Disk full"},
      {62, "Input past end of file"},
      {63, "Bad record number"},
      {64, "Bad file name"},
      {67, "Too many files"},
      {68, "Device unavailable"},
      {70, "Permission denied"},
      {71, "Disk not ready"},
      {72, "Disk-media error"},
      {73, "Advanced feature unavailable"},
      {75, "Path/File access error"},
      {76, "Path not found"},
      {0, "Unprintable error"},
      {1, "Unprintable error"},
      {12, "Unprintable error"},
      {77, "Unprintable error"},
      {255, "Unprintable error"},
  };
  for (const Case& c : cases) EXPECT_STREQ(errortext(c.number), c.text) << c.number;
}

TEST(Report, ByteExactWithNineCharacterLocation) {
  // Taken once and passed on, so that the report and the expected location text describe the same
  // place in the source.
  Where here = Where::current();
  std::string report = reporttext(53, here);
  std::string_view before;
  std::vector<testing::Report> reports = testing::endreports(report, &before);
  // An ASSERT, because reports[0] is read next and would not exist if no report had been
  // recognised.
  ASSERT_EQ(reports.size(), 1u) << report;
  EXPECT_EQ(reports[0].text, "File not found");
  EXPECT_EQ(reports[0].location, locationtext(here));
  // The report is the whole of the text: nothing may stand in front of it.
  EXPECT_EQ(before, "") << report;
  EXPECT_EQ(locationtext(here).size(), 9u);
}

TEST(Fatal, ThrowsWithTheRequestLocation) {
  int line = 0;
  try {
    // The request is on the line that __LINE__ reads.
    // clang-format off
    line = __LINE__; fatal(kDiskFull);
    // clang-format on
  } catch (const FatalError& error) {
    // The plain number, not kDiskFull, so that a change to the constant's value is noticed as
    // well.
    EXPECT_EQ(error.number, 61);
    // The location must be the caller's line, not one inside fatal; the cast avoids comparing
    // signed with unsigned.
    EXPECT_EQ(static_cast<int>(error.where.line()), line);
    return;
  }
  // Reached when fatal comes back without throwing, as the handler returns from the test.
  FAIL() << "fatal returned";
}

}  // namespace
}  // namespace corvane

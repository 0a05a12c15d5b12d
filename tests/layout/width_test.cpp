// The sources keep to 100 columns, tables and comments too (clang-format
// wraps code, but leaves alone what it is told to keep as written).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr size_t kColumns = 100;

// Columns of a UTF-8 line: one for each character, not for each byte.
size_t columns(const std::string& line) {
  size_t count = 0;
  for (unsigned char byte : line) count += (byte & 0xC0) != 0x80;
  return count;
}

TEST(Width, EveryLineOfTheSourcesKeepsTo100Columns) {
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(CORVANE_SOURCE_DIR) / "src")) {
    std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    ++files;
    std::ifstream in(entry.path());
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      EXPECT_LE(columns(line), kColumns) << entry.path().string() << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(files, 100u);  // the sources were read
}

TEST(Width, ColumnsCountCharactersNotBytes) {
  EXPECT_EQ(columns("abc"), 3u);
  EXPECT_EQ(columns("\xE2\x94\x80\xE2\x94\x80"), 2u);  // two box characters
}

}  // namespace
}  // namespace corvane

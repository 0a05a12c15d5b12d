// Whole-file reads and writes: content round trips byte for byte across the
// transfer size, an existing file is truncated, and each failure gives the
// system's error number.
#include "host/wholefile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "host/realfile.h"
#include "support/files.h"

namespace corvane {
namespace {

using testing::TempDir;

// Every byte value, repeated past a few of the reader's 64 KiB transfers and
// ending off a boundary.
std::string allbytes() {
  std::string bytes;
  for (int i = 0; i < 3 * 65536 + 7; ++i) bytes += static_cast<char>(i * 7 % 256);
  return bytes;
}

TEST(WholeFile, RoundTripsEveryByteAndTruncatesWhatWasThere) {
  TempDir temp;
  std::string path = temp.file("data");
  testing::writefile(path, std::string(300000, 'x'));
  std::string written = allbytes();
  int error = 0;
  ASSERT_TRUE(testing::writewholefile(path, written, error)) << std::strerror(error);
  std::string read;
  ASSERT_TRUE(host::readwholefile(path, read, error)) << std::strerror(error);
  EXPECT_EQ(read, written);

  ASSERT_TRUE(testing::writewholefile(path, "", error));
  read = "stale";
  ASSERT_TRUE(host::readwholefile(path, read, error));
  EXPECT_EQ(read, "");
}

TEST(WholeFile, ReadsAPipeToItsEnd) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  host::RealFile reader(ends[0]);
  int error = 0;
  {
    host::RealFile writer(ends[1]);
    ASSERT_TRUE(host::writewholefile(writer, "first part, second part", error));
  }
  std::string read;
  EXPECT_TRUE(host::readwholefile(reader, read, error));
  EXPECT_EQ(read, "first part, second part");
}

TEST(WholeFile, FailuresGiveTheSystemsErrorNumber) {
  TempDir temp;
  testing::writefile(temp.file("plain"), "x");
  struct Case {
    const char* what;
    std::string path;
    bool write;
    int error;
  } cases[] = {
      {"reading a directory", temp.path(), false, EISDIR},
      {"reading a missing file", temp.file("missing"), false, ENOENT},
      {"reading through a file", temp.file("plain/inner"), false, ENOTDIR},
      {"writing a directory", temp.path(), true, EISDIR},
      {"writing in a missing directory", temp.file("missing/new"), true, ENOENT},
      {"writing a full device", "/dev/full", true, ENOSPC},
  };
  for (const Case& c : cases) {
    int error = 0;
    std::string bytes = "kept";
    bool done = c.write ? testing::writewholefile(c.path, "some bytes", error)
                        : host::readwholefile(c.path, bytes, error);
    EXPECT_FALSE(done) << c.what;
    EXPECT_EQ(error, c.error) << c.what << ": " << std::strerror(error);
  }
}

}  // namespace
}  // namespace corvane

// Reading text files: the DOS line-end rules, the end of the data, long
// lines, blocks of 512 bytes, and the failures of opening for reading.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "io/closing.h"
#include "io/fatal.h"
#include "io/textfile.h"
#include "support/fatalcheck.h"
#include "support/faults.h"
#include "support/iotest.h"
#include "support/probe.h"

namespace corvane {
namespace {

using namespace std::string_literals;
using testing::Call;
using testing::fatalnumber;

// Most tests here go through lines(), which returns what readline gives for a file of known bytes,
// so a case is stated as bytes in, lines out.
class LineReader : public testing::IoTest {
 protected:
  // Every line of a file holding the bytes, atend asked before each.
  std::vector<std::string> lines(const std::string& bytes) {
    testing::writefile(host("in.txt"), bytes);
    // Channel 3 has to be free here. The closefile below frees it again, which lets one test call
    // lines() many times.
    openinput(seam(), 3, "in.txt");
    std::vector<std::string> read;
    while (!atend(3)) read.push_back(readline(3));
    // Checked on every file, even an empty one: once atend is true, a further readline must stop
    // with an error, not return an empty line. The failure leaves the channel open, so it still
    // has to be closed.
    EXPECT_EQ(fatalnumber([] { readline(3); }), kInputPastEndOfFile);
    closefile(3);
    return read;
  }
};

// The bytes are a std::string so that a NUL inside them counts. Cases with NUL use the s suffix,
// since a plain literal would be cut at the first one.
struct LineCase {
  const char* label;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST_F(LineReader, LineEndRules) {
  // Some literals are split after \x1a because a following b would be read as another hex digit.
  // Two cases traced: in "a\n\0\rb" the NUL is dropped but still breaks the run of LFs, so the CR
  // ends the line; in "a\r\0" the byte after the CR is looked at, is no LF and stays unread, so
  // atend finds more data and the next line comes out empty.
  const LineCase cases[] = {
      {"empty file", "", {}},
      {"last line without line end", "a\r\nb", {"a", "b"}},
      {"Ctrl-Z after the last line end", "a\r\n\x1a", {"a"}},
      {"Ctrl-Z ends the data for good",
       "a\x1a"
       "b\r\n",
       {"a"}},
      {"Ctrl-Z alone", "\x1a", {}},
      {"Ctrl-Z after a line-ending CR",
       "a\r\x1a"
       "b",
       {"a"}},
      {"Ctrl-Z after an empty line", "a\r\n\r\n\x1a\r\n", {"a", ""}},
      {"lines ending in LF alone are one line", "a\nb\nc\n", {"a\nb\nc\n"}},
      {"CR CR LF gives an empty line", "a\r\r\nb\r\n", {"a", "", "b"}},
      {"CR after a run of LFs is stored", "a\n\rb\r\n", {"a\n\rb"}},
      {"CR after two LFs is stored", "a\n\n\rb\r\n", {"a\n\n\rb"}},
      {"only the stored CR is kept, the next one ends", "a\n\r\r\nb", {"a\n\r", "b"}},
      {"only one LF is consumed after CR", "a\r\n\nb\r\n", {"a", "\nb"}},
      {"a trailing LF after CR LF is a line", "a\r\n\n", {"a", "\n"}},
      {"LF CR alone", "\n\r", {"\n\r"}},
      {"CR alone ends a line", "a\rb", {"a", "b"}},
      {"CR at the end", "a\r", {"a"}},
      {"CR CR at the end", "a\r\r", {"a", ""}},
      {"an empty line", "\r\n", {""}},
      {"two empty lines", "\r\n\r\n", {"", ""}},
      {"NUL within a line vanishes", "a\0b\r\n"s, {"ab"}},
      {"only NUL bytes", "\0\0\0"s, {""}},
      {"NUL ends a run of LFs", "a\n\0\rb"s, {"a\n", "b"}},
      {"NUL after CR is given back", "a\r\0b\r\n"s, {"a", "b"}},
      {"NUL after a final CR makes an empty line", "a\r\0"s, {"a", ""}},
      {"other bytes unchanged, blanks kept",
       "  \x03\t\f\x7f\xcd\xff x  \r\n",
       {"  \x03\t\f\x7f\xcd\xff x  "}},
  };
  for (const LineCase& c : cases) EXPECT_EQ(lines(c.bytes), c.lines) << c.label;
}

TEST_F(LineReader, LineEndsAcrossBlockBoundaries) {
  // 511 bytes and the CR fill the first block, so the LF is the first byte of the second. If the
  // look past the CR stopped at the block's end, the second line would be "\ny".
  std::string first(511, 'x');
  EXPECT_EQ(lines(first + "\r\ny"), (std::vector<std::string>{first, "y"}));
  EXPECT_EQ(lines(std::string(512, 'x') + "\x1a"
                                          "y"),
            (std::vector<std::string>{std::string(512, 'x')}));
  // Two lines of 602 bytes with their ends make 1204, so the first crosses the boundary at 512 and
  // the second the one at 1024.
  std::string line(600, 'z');
  EXPECT_EQ(lines(line + "\r\n" + line + "\r\n"), (std::vector<std::string>{line, line}));
}

TEST_F(LineReader, LongLinesAreWholeUpTo32766Bytes) {
  EXPECT_EQ(lines(std::string(300, 'a') + "\r\n"),
            (std::vector<std::string>{std::string(300, 'a')}));
  std::string longest(32766, 'b');
  EXPECT_EQ(lines(longest + "\r\nc"), (std::vector<std::string>{longest, "c"}));
  EXPECT_EQ(lines(longest), (std::vector<std::string>{longest}));
  EXPECT_EQ(lines(longest + "\0\r\n"s), (std::vector<std::string>{longest}));  // NUL not stored

  // One byte over the limit: the line is refused with an error, neither cut nor split in two.
  testing::writefile(host("long.txt"), std::string(32767, 'b') + "\r\n");
  openinput(seam(), 3, "long.txt");
  EXPECT_EQ(fatalnumber([] { readline(3); }), kIllegalFunctionCall);
}

TEST_F(LineReader, ReadlineWithoutAtendStopsPastTheEnd) {
  testing::writefile(host("script.dat"), "board\r\nC:\\VBBS\\\r\n");
  openinput(seam(), 1, "script.dat");
  EXPECT_EQ(readline(1), "board");
  EXPECT_EQ(readline(1), "C:\\VBBS\\");
  EXPECT_EQ(fatalnumber([] { readline(1); }), kInputPastEndOfFile);
  // atend still answers after the failed read, where a closed channel would give
  // kBadFileNameOrNumber.
  EXPECT_TRUE(atend(1));
}

TEST_F(LineReader, AtendLooksAheadOneByteAndReadsEachBlockOnce) {
  std::string bytes;
  for (int i = 0; i < 125; ++i) bytes += "a line of text\r\n";  // 16 bytes each
  testing::writefile(host("in.txt"), bytes);
  openinput(seam(), 3, "in.txt");
  // Counting starts after the opening, so only reads made for atend and readline are counted.
  testing::CallCounter counter(seam());
  size_t total = 0;
  while (!atend(3)) {
    EXPECT_TRUE(atend(3) == false);  // asking twice reads nothing more
    // The 2 stands for the CR LF that readline takes off, so the total must come back to 125 * 16
    // = 2000 bytes.
    total += readline(3).size() + 2;
  }
  EXPECT_TRUE(atend(3));
  EXPECT_EQ(total, 2000u);
  // 2000 bytes are three blocks of 512 and one of 464. The fifth read finds the end, which is then
  // remembered: the atend after the loop would otherwise make a sixth.
  EXPECT_EQ(counter.count(Call::read), 4 + 1);  // four blocks, then the end
}

TEST_F(LineReader, SeveralChannelsOnOneFileEachWithItsPosition) {
  testing::writefile(host("in.txt"), "one\r\ntwo\r\n");
  openinput(seam(), 1, "in.txt");
  openinput(seam(), 3, "IN.TXT");
  EXPECT_EQ(readline(1), "one");
  EXPECT_EQ(readline(1), "two");
  EXPECT_EQ(readline(3), "one");
  EXPECT_TRUE(atend(1));
  // Channel 1 has used up the file while channel 3 still has "two" to read.
  EXPECT_FALSE(atend(3));
}

TEST_F(LineReader, HostCharacterDeviceHasNoEndOfData) {
  ASSERT_EQ(::symlink("/dev/null", host("null").c_str()), 0);
  openinput(seam(), 3, "null");
  // Reading /dev/null gives zero bytes at once, so atend is true before any line.
  EXPECT_TRUE(atend(3));
}

TEST_F(LineReader, KeyboardDeviceReadsStandardInputWithoutCtrlZEnd) {
  testing::RunOptions options;
  options.cwd = temp.path();
  options.stdinbytes =
      "a\x1a"
      "b\r\nc";
  // Run as a child process so that standard input can be supplied. The probe prints each line in
  // brackets, which shows the Ctrl-Z kept as data and the unended "c" still given as a line.
  testing::RunResult run = testing::runprobe({"openinput", "1", "kybd:", "readall", "1"}, options);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out,
            "[a\x1a"
            "b]\r\n[c]\r\n");
}

TEST_F(LineReader, OpeningFailures) {
  makedirectory("dir");
  testing::writefile(host("there.txt"), "x\r\n");
  // Kept open for the row that opens channel 5 again. The rows on channel 3 follow one another
  // without a close, so a refused opening must leave its channel free.
  openinput(seam(), 5, "there.txt");
  struct Case {
    int channel;
    const char* name;
    int error;
  } cases[] = {
      {3, "", kBadFileNameOrNumber},
      {3, "*.txt", kBadFileName},
      {3, "there?.txt", kBadFileName},
      {3, "a<b", kBadFileName},
      {0, "there.txt", kBadFileNameOrNumber},
      {256, "there.txt", kBadFileNameOrNumber},
      {5, "there.txt", kFileAlreadyOpen},
      {3, "missing.txt", kFileNotFound},
      {3, "nodir\\there.txt", kPathNotFound},
      {3, "there.txt\\x", kPathNotFound},  // a file where a directory is named
      {3, "dir", kPathFileAccessError},    // a directory where a file is named
      {3, "D:x", kDeviceUnavailable},      // a relative name on a drive that does not exist
      {3, "D:\\x", kPathNotFound},
      {3, "SCRN:", kDeviceUnavailable},
      {3, "cons:", kDeviceUnavailable},
      {3, "COM1:", kDeviceUnavailable},
      {3, "LPT2:", kDeviceUnavailable},
      {3, "pipe:", kDeviceUnavailable},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fatalnumber([&] { openinput(seam(), c.channel, c.name); }), c.error) << c.name;
  }
}

TEST_F(LineReader, ChannelThatIsNotOpen) {
  // 0 and 256 lie outside the channel range, 7 and 255 inside it but unopened; both kinds give the
  // same error.
  for (int channel : {0, 7, 255, 256}) {
    EXPECT_EQ(fatalnumber([&] { readline(channel); }), kBadFileNameOrNumber) << channel;
    EXPECT_EQ(fatalnumber([&] { atend(channel); }), kBadFileNameOrNumber) << channel;
  }
}

}  // namespace
}  // namespace corvane

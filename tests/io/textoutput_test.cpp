// Writing text files: CR LF line ends, bytes unchanged, the deferred cut of
// an existing file, 512-byte blocks, devices, and the failures of opening
// for writing, "File already open" under every other name of a file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "io/closing.h"
#include "io/fatal.h"
#include "io/recordfile.h"
#include "io/textfile.h"
#include "support/fatalcheck.h"
#include "support/faults.h"
#include "support/iotest.h"
#include "support/probe.h"

namespace corvane {
namespace {

using testing::Call;
using testing::fatalnumber;
using testing::readfile;
using testing::writefile;

class TextOutput : public testing::IoTest {};

TEST_F(TextOutput, LinesEndInCrLfAndBytesStayUnchanged) {
  openoutput(seam(), 2, "out.txt");
  writeline(2, "");
  writeline(2,
            "\x03"
            "C\xcd\xcd ^C");
  writeline(2, std::string("\x1a\x80\xff\t\x00\r\n", 7));
  std::string wide(1000, 'w');
  writeline(2, wide);
  closefile(2);
  EXPECT_EQ(readfile(host("out.txt")),
            "\r\n\x03"
            "C\xcd\xcd ^C\r\n" +
                std::string("\x1a\x80\xff\t\x00\r\n", 7) + "\r\n" + wide +
                "\r\n");  // no Ctrl-Z added, no line end inserted
}

TEST_F(TextOutput, ExistingFileKeepsItsContentUntilTheCloseThenHoldsTheNewLines) {
  std::string old(10000, 'o');
  writefile(host("bulletin.txt"), old);
  openoutput(seam(), 2, "bulletin.txt");
  EXPECT_EQ(readfile(host("bulletin.txt")), old);
  writeline(2, "first");
  writeline(2, "second");
  writeline(2, "third");
  EXPECT_EQ(readfile(host("bulletin.txt")), old);
  closefile(2);
  EXPECT_EQ(readfile(host("bulletin.txt")), "first\r\nsecond\r\nthird\r\n");
}

TEST_F(TextOutput, TheCutComesWithTheFirstBlock) {
  std::string old(10000, 'o');
  writefile(host("bulletin.txt"), old);
  openoutput(seam(), 2, "bulletin.txt");
  std::string line(254, 'x');  // 256 bytes with CR LF
  writeline(2, line);
  writeline(2, line);  // exactly one block collected, nothing written yet
  EXPECT_EQ(readfile(host("bulletin.txt")), old);
  writeline(2, "y");  // a byte arrives at a full block
  EXPECT_EQ(readfile(host("bulletin.txt")), line + "\r\n" + line + "\r\n");
  closefile(2);
  EXPECT_EQ(readfile(host("bulletin.txt")), line + "\r\n" + line + "\r\ny\r\n");
}

TEST_F(TextOutput, OpenedAndClosedWithoutLinesLeavesAnEmptyFile) {
  writefile(host("old.txt"), "old content\r\n");
  openoutput(seam(), 2, "old.txt");
  closefile(2);
  EXPECT_EQ(readfile(host("old.txt")), "");
  openoutput(seam(), 2, "new.txt");
  EXPECT_TRUE(testing::fileexists(host("new.txt")));
  closefile(2);
  EXPECT_EQ(readfile(host("new.txt")), "");
}

TEST_F(TextOutput, OneSystemWritePerBlock) {
  testing::CallCounter counter(seam());
  openoutput(seam(), 2, "out.txt");
  for (int i = 0; i < 125; ++i) writeline(2, "a line of text");  // 2000 bytes
  EXPECT_EQ(counter.count(Call::write), 3);
  closefile(2);
  EXPECT_EQ(counter.count(Call::write), 4);
  EXPECT_EQ(counter.count(Call::truncate), 1);
  EXPECT_EQ(readfile(host("out.txt")).size(), 2000u);
}

// A line of two parts writes what the joined text would: where it fits in
// the block, where it crosses into the next (either part), and at the end.
TEST_F(TextOutput, LineOfTwoPartsIsTheJoinedLine) {
  const std::string filler(500, 'f');
  struct Case {
    std::string text, more;
  } cases[] = {
      {"1234", "@5 /1 VirtualNET"},
      {std::string(9, 'a'), std::string(9, 'b')},
      {std::string(20, 'a'), "b"},
      {"", std::string(30, 'b')},
      {"a", ""},
      {"", ""},
      {std::string(700, 'a'), std::string(700, 'b')},
  };
  for (const Case& c : cases) {
    openoutput(seam(), 2, "joined.txt");
    openoutput(seam(), 3, "parts.txt");
    for (size_t i = 0; i < 40; ++i) {  // the line at ever other places in the block
      writeline(2, filler.substr(0, i * 37 % 450));
      writeline(3, filler.substr(0, i * 37 % 450));
      writeline(2, c.text + c.more);
      writeline(3, c.text, c.more);
    }
    closefile(2);
    closefile(3);
    EXPECT_EQ(readfile(host("parts.txt")), readfile(host("joined.txt"))) << c.text << c.more;
  }
  ASSERT_EQ(::symlink("/dev/null", host("null").c_str()), 0);
  openoutput(seam(), 2, "null");
  testing::CallCounter counter(seam());
  writeline(2, "a\x1a", "b");
  EXPECT_EQ(counter.count(Call::write), 4);  // a, b, CR, LF
}

TEST_F(TextOutput, CharacterDeviceTakesEachByteAtOnceWithoutCtrlZ) {
  ASSERT_EQ(::symlink("/dev/null", host("null").c_str()), 0);
  openoutput(seam(), 2, "null");
  testing::CallCounter counter(seam());
  writeline(2,
            "a\x1a"
            "b");
  EXPECT_EQ(counter.count(Call::write), 4);  // a, b, CR, LF: out before it returns
  closefile(2);
  EXPECT_EQ(counter.count(Call::write), 4);
  EXPECT_EQ(counter.count(Call::truncate), 0);  // nothing to replace
}

TEST_F(TextOutput, ScreenDevicesWriteToStandardOutput) {
  testing::RunOptions options;
  options.cwd = temp.path();
  testing::RunResult run =
      testing::runprobe({"openoutput", "2", "SCRN:", "writeline", "2", "hex:411A42", "openoutput",
                         "11", "cons:", "writeline", "11", "c"},
                        options);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "AB\r\nc\r\n");
}

TEST_F(TextOutput, OpeningFailures) {
  makedirectory("dir");
  writefile(host("readonly.txt"), "keep\r\n");
  ::chmod(host("readonly.txt").c_str(), 0444);
  openoutput(seam(), 5, "busy.txt");
  struct Case {
    int channel;
    const char* name;
    int error;
  } cases[] = {
      {2, "", kBadFileNameOrNumber},
      {2, "out*.txt", kBadFileName},
      {2, "out?.txt", kBadFileName},
      {2, "a|b", kBadFileName},
      {0, "out.txt", kBadFileNameOrNumber},
      {256, "out.txt", kBadFileNameOrNumber},
      {5, "out.txt", kFileAlreadyOpen},
      {2, "nodir\\bulletin.txt", kPathNotFound},
      {2, "dir", kPathFileAccessError},
      {2, "readonly.txt", kPathFileAccessError},  // the owner-write bit is clear, even for root
      {2, "dir\\", kFileNotFound},                // an empty last component finds no entry
      {2, "D:out.txt", kDeviceUnavailable},
      {2, "D:\\out.txt", kPathNotFound},
      {2, "KYBD:", kDeviceUnavailable},
      {2, "com2:", kDeviceUnavailable},
      {2, "LPT1:", kDeviceUnavailable},
      {2, "PIPE:", kDeviceUnavailable},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fatalnumber([&] { openoutput(seam(), c.channel, c.name); }), c.error) << c.name;
  }
  EXPECT_EQ(readfile(host("readonly.txt")), "keep\r\n");
  EXPECT_FALSE(testing::fileexists(host("out.txt")));
}

TEST_F(TextOutput, ChannelThatIsNotOpenForWriting) {
  EXPECT_EQ(fatalnumber([] { writeline(7, "x"); }), kBadFileNameOrNumber);
  EXPECT_EQ(fatalnumber([] { writeline(0, "x"); }), kBadFileNameOrNumber);
  EXPECT_EQ(fatalnumber([] { writeline(256, "x"); }), kBadFileNameOrNumber);
}

// The script open on channel 1 (and the user file on channel 9) can never be
// opened for writing, under any name that reaches it.
class AlreadyOpen : public testing::IoTest {
 protected:
  void SetUp() override {
    makedirectory("VBBS");
    writefile(host("VBBS/script.dat"), "script\r\n");
    writefile(host("VBBS/userfile.dat"), std::string(1048, 'u'));
    ASSERT_EQ(::symlink("script.dat", host("VBBS/link.dat").c_str()), 0);
    ASSERT_EQ(::link(host("VBBS/script.dat").c_str(), host("VBBS/hard.dat").c_str()), 0);
    cwd.change(host("VBBS"));
  }
  testing::ScopedDirectory cwd{temp.path()};
  testing::ScopedVariable drived{"CORVANE_DRIVE_D", temp.path()};  // a second mapping
};

TEST_F(AlreadyOpen, ScriptUnderEveryOtherNameOfIt) {
  openinput(seam(), 1, "script.dat");
  const char* names[] = {"script.dat",
                         "SCRIPT.DAT",
                         "Script.Dat",
                         ".\\script.dat",
                         "./SCRIPT.DAT",
                         "..\\vbbs\\script.dat",
                         "C:\\VBBS\\SCRIPT.DAT",
                         "\\VBBS/script.dat",
                         "c:script.dat",
                         "link.dat",
                         "hard.dat",
                         "D:\\VBBS\\SCRIPT.DAT"};
  for (const char* name : names) {
    EXPECT_EQ(fatalnumber([&] { openoutput(seam(), 2, name); }), kFileAlreadyOpen) << name;
  }
  EXPECT_EQ(readfile(host("VBBS/script.dat")), "script\r\n");
  EXPECT_EQ(readline(1), "script");  // the script is untouched and still open
  closefile(1);
  openoutput(seam(), 2, "link.dat");  // once closed, it may be written
  closefile(2);
  EXPECT_EQ(readfile(host("VBBS/script.dat")), "");
}

TEST_F(AlreadyOpen, RecordFileAndOutputFile) {
  openrecordfile(seam(), 9, "userfile.dat", 1048);
  EXPECT_EQ(fatalnumber([this] { openoutput(seam(), 2, "C:\\VBBS\\USERFILE.DAT"); }),
            kFileAlreadyOpen);
  openoutput(seam(), 2, "bulletin.txt");
  EXPECT_EQ(fatalnumber([this] { openoutput(seam(), 11, "BULLETIN.TXT"); }), kFileAlreadyOpen);
  EXPECT_EQ(filelength(9), 1048u);
}

}  // namespace
}  // namespace corvane

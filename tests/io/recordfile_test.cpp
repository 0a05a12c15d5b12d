// Record files: created when missing (never in a missing directory), records
// read and written by number straight to the file, zeros beyond the end, and
// the failures of the record operations.
#include "io/recordfile.h"

#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "io/closing.h"
#include "io/fatal.h"
#include "io/textfile.h"
#include "support/fatalcheck.h"
#include "support/faults.h"
#include "support/iotest.h"

namespace corvane {
namespace {

using testing::Call;
using testing::fatalnumber;
using testing::readfile;
using testing::writefile;

constexpr int kUserRecord = 1048;

class RecordFile : public testing::IoTest {
 protected:
  std::string record(int channel, int64_t n, int size = kUserRecord) {
    std::string bytes(static_cast<size_t>(size), '?');
    readrecord(channel, n, bytes.data(), size);
    return bytes;
  }
  void put(int channel, int64_t n, char fill, int size = kUserRecord) {
    std::string bytes(static_cast<size_t>(size), fill);
    writerecord(channel, n, bytes.data(), size);
  }
};

TEST_F(RecordFile, MissingFileIsCreatedEmptyAndStays) {
  openrecordfile(seam(), 9, "userfile.dat", kUserRecord);
  EXPECT_EQ(filelength(9), 0u);
  EXPECT_EQ(record(9, 1), std::string(kUserRecord, '\0'));
  closefile(9);
  EXPECT_TRUE(testing::fileexists(host("userfile.dat")));
  EXPECT_EQ(readfile(host("userfile.dat")), "");
}

TEST_F(RecordFile, MissingDirectoryCreatesNothing) {
  EXPECT_EQ(fatalnumber([this] { openrecordfile(seam(), 9, "nodir\\userfile.dat", kUserRecord); }),
            kPathNotFound);
  EXPECT_FALSE(testing::fileexists(host("nodir")));
}

TEST_F(RecordFile, ReadOnlyFileIsRefusedThoughNothingWouldBeWritten) {
  writefile(host("userfile.dat"), std::string(kUserRecord, 'u'));
  ::chmod(host("userfile.dat").c_str(), 0444);
  EXPECT_EQ(fatalnumber([this] { openrecordfile(seam(), 9, "userfile.dat", kUserRecord); }),
            kPathFileAccessError);
}

TEST_F(RecordFile, RecordsBeyondTheEndReadAsZeros) {
  writefile(host("userfile.dat"), std::string(kUserRecord, 'a') + "bc");  // 1050 bytes
  openrecordfile(seam(), 9, "userfile.dat", kUserRecord);
  EXPECT_EQ(record(9, 1), std::string(kUserRecord, 'a'));
  EXPECT_EQ(record(9, 2), "bc" + std::string(kUserRecord - 2, '\0'));
  EXPECT_EQ(record(9, 3), std::string(kUserRecord, '\0'));
  EXPECT_EQ(record(9, 1000000), std::string(kUserRecord, '\0'));
  EXPECT_EQ(filelength(9), 1050u);
}

TEST_F(RecordFile, EachTransferIsOneSystemCall) {
  writefile(host("userfile.dat"), std::string(kUserRecord, 'a') + "bc");
  openrecordfile(seam(), 9, "userfile.dat", kUserRecord);
  testing::CallCounter counter(seam());
  record(9, 2);  // reaches past the end: still one read
  record(9, 5);
  put(9, 3, 'c');
  EXPECT_EQ(counter.count(Call::read), 2);
  EXPECT_EQ(counter.count(Call::write), 1);
}

// The file's own access time, set long ago, stays after every record is
// read (an update would be due at once under relatime).
TEST_F(RecordFile, ReadingLeavesTheAccessTimeOfOwnFiles) {
  writefile(host("userfile.dat"), std::string(3 * kUserRecord, 'a'));
  const timespec times[2] = {{.tv_sec = 631152000, .tv_nsec = 0},
                             {.tv_sec = 0, .tv_nsec = UTIME_OMIT}};
  ASSERT_EQ(::utimensat(AT_FDCWD, host("userfile.dat").c_str(), times, 0), 0);
  openrecordfile(seam(), 9, "userfile.dat", kUserRecord);
  for (int64_t n = 1; n <= 3; ++n) record(9, n);
  closefile(9);
  struct stat st {};
  ASSERT_EQ(::stat(host("userfile.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_atim.tv_sec, 631152000);
}

TEST_F(RecordFile, WritingRecordsInOrderAndOverALongerFile) {
  openrecordfile(seam(), 4, "bbsdata.tmp", 2);
  for (int n = 1; n <= 5; ++n) put(4, n, static_cast<char>('0' + n), 2);
  EXPECT_EQ(filelength(4), 10u);
  EXPECT_EQ(readfile(host("bbsdata.tmp")), "1122334455");
  closefile(4);

  writefile(host("long.dat"), std::string(20, 'z'));
  openrecordfile(seam(), 4, "long.dat", 2);
  put(4, 1, 'a', 2);
  put(4, 2, 'b', 2);
  EXPECT_EQ(filelength(4), 20u);
  EXPECT_EQ(readfile(host("long.dat")), "aabb" + std::string(16, 'z'));
}

TEST_F(RecordFile, ShorterBufferMovesOnlyItsBytes) {
  writefile(host("r.dat"), "AAAABBBB");
  openrecordfile(seam(), 4, "r.dat", 4);
  put(4, 2, 'x', 2);
  EXPECT_EQ(readfile(host("r.dat")), "AAAAxxBB");
  EXPECT_EQ(record(4, 1, 3), "AAA");
}

TEST_F(RecordFile, RecordBeyondTheEndExtendsTheFileToItsLastByte) {
  openrecordfile(seam(), 4, "r.dat", 4);
  put(4, 3, 'c', 4);
  EXPECT_EQ(filelength(4), 12u);
  EXPECT_EQ(readfile(host("r.dat")).substr(8), "cccc");
}

TEST_F(RecordFile, NothingIsCachedBetweenChannelsOrFromOtherWriters) {
  writefile(host("userfile.dat"), std::string(kUserRecord, 'a'));
  openrecordfile(seam(), 9, "userfile.dat", kUserRecord);
  openrecordfile(seam(), 4, "USERFILE.DAT", kUserRecord);  // no check against the other channel
  put(4, 1, 'b');
  EXPECT_EQ(record(9, 1), std::string(kUserRecord, 'b'));
  std::ofstream(host("userfile.dat"), std::ios::app) << "tail";
  EXPECT_EQ(filelength(9), kUserRecord + 4u);
}

// The last record whose byte offset fits in 32 bits: 4,098,251 x 1048 bytes
// is 4,294,967,048, and one record further passes 4 GiB.
constexpr int64_t kLastUserRecord = 4098252;

// A record number is checked for its range and its offset, reading and
// writing, with the record length of the channel.
TEST_F(RecordFile, RecordNumberLimits) {
  openrecordfile(seam(), 9, "userfile.dat", kUserRecord);
  openrecordfile(seam(), 4, "bbsdata.tmp", 2);
  struct Case {
    int channel;
    int size;
    int64_t n;
    bool valid;
  } cases[] = {
      {9, kUserRecord, 1, true},
      {9, kUserRecord, kLastUserRecord, true},
      {9, kUserRecord, kLastUserRecord + 1, false},
      {9, kUserRecord, INT32_MAX, false},
      {9, kUserRecord, 0, false},
      {9, kUserRecord, -1, false},
      {4, 2, INT32_MAX, true},  // 2 bytes a record: the number's own range is the limit
      {4, 2, int64_t{INT32_MAX} + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    if (c.valid) {
      EXPECT_EQ(record(c.channel, c.n, c.size), std::string(static_cast<size_t>(c.size), '\0'));
      continue;
    }
    EXPECT_EQ(fatalnumber([&] { record(c.channel, c.n, c.size); }), kBadRecordNumber);
    EXPECT_EQ(fatalnumber([&] { put(c.channel, c.n, 'x', c.size); }), kBadRecordNumber);
  }
  EXPECT_EQ(filelength(9), 0u);
  EXPECT_EQ(filelength(4), 0u);
}

// A sparse user file that reaches past 4 GiB: its last record that starts
// within them is read and written, the one after it, which the file holds
// too, is "Bad record number", by readrecord and by a walk's reader.
TEST_F(RecordFile, RecordBeyondFourGibibytesIsBadRecordNumber) {
  const int64_t records = kLastUserRecord + 1;
  { std::ofstream sparse(host("userfile.dat"), std::ios::binary); }
  ASSERT_EQ(::truncate(host("userfile.dat").c_str(), records * kUserRecord), 0);
  openrecordfile(seam(), 9, "userfile.dat", kUserRecord);
  EXPECT_EQ(filelength(9), static_cast<uint64_t>(records) * kUserRecord);
  put(9, kLastUserRecord, 'z');
  EXPECT_EQ(record(9, kLastUserRecord), std::string(kUserRecord, 'z'));
  EXPECT_EQ(fatalnumber([&] { record(9, records); }), kBadRecordNumber);
  EXPECT_EQ(fatalnumber([&] { put(9, records, 'y'); }), kBadRecordNumber);
  const RecordReader reader(9, kUserRecord, Where::current());
  std::string bytes(kUserRecord, '?');
  EXPECT_EQ(fatalnumber([&] { reader.read(records, bytes.data()); }), kBadRecordNumber);
  reader.read(kLastUserRecord, bytes.data());
  EXPECT_EQ(bytes, std::string(kUserRecord, 'z'));
}

TEST_F(RecordFile, TransferFailures) {
  openrecordfile(seam(), 9, "userfile.dat", kUserRecord);
  testing::writefile(host("script.dat"), "x\r\n");
  openinput(seam(), 1, "script.dat");
  EXPECT_EQ(fatalnumber([&] { record(9, 1, kUserRecord + 1); }), kBadRecordLength);
  EXPECT_EQ(fatalnumber([&] { put(9, 1, 'x', kUserRecord + 1); }), kBadRecordLength);
  EXPECT_EQ(fatalnumber([&] { record(1, 1); }), kBadFileMode);
  EXPECT_EQ(fatalnumber([&] { put(1, 1, 'x'); }), kBadFileMode);
  EXPECT_EQ(fatalnumber([&] { record(8, 1); }), kBadFileNameOrNumber);
  EXPECT_EQ(fatalnumber([&] { put(0, 1, 'x'); }), kBadFileNameOrNumber);
  EXPECT_EQ(fatalnumber([&] { record(8, 0); }), kBadRecordNumber);  // the number comes first
  EXPECT_EQ(fatalnumber([] { filelength(8); }), kBadFileNameOrNumber);
  EXPECT_EQ(filelength(9), 0u);
}

// A walk's reader looks its channel up once, then reads as readrecord does:
// one transfer per record, zeros beyond the end, what the file holds now.
TEST_F(RecordFile, ReaderReadsWhatReadrecordReads) {
  writefile(host("userfile.dat"), std::string(kUserRecord, 'a') + "bc");
  openrecordfile(seam(), 9, "userfile.dat", kUserRecord);
  openrecordfile(seam(), 4, "USERFILE.DAT", kUserRecord);
  const RecordReader reader(9, kUserRecord, Where::current());
  for (int64_t n : {int64_t{1}, int64_t{2}, int64_t{3}, int64_t{1000000}, kLastUserRecord}) {
    std::string bytes(kUserRecord, '?');
    testing::CallCounter counter(seam());
    reader.read(n, bytes.data());
    EXPECT_EQ(counter.count(Call::read), 1) << n;
    EXPECT_EQ(bytes, record(9, n)) << n;
  }
  put(4, 1, 'b');  // another channel writes between two reads
  std::string bytes(kUserRecord, '?');
  reader.read(1, bytes.data());
  EXPECT_EQ(bytes, std::string(kUserRecord, 'b'));
}

TEST_F(RecordFile, ReaderFailures) {
  writefile(host("userfile.dat"), std::string(kUserRecord, 'a'));
  openrecordfile(seam(), 9, "userfile.dat", kUserRecord);
  testing::writefile(host("script.dat"), "x\r\n");
  openinput(seam(), 1, "script.dat");
  // The channel, its kind and the size, checked when the reader is made.
  EXPECT_EQ(fatalnumber([] { RecordReader(8, kUserRecord, Where::current()); }),
            kBadFileNameOrNumber);
  EXPECT_EQ(fatalnumber([] { RecordReader(1, kUserRecord, Where::current()); }), kBadFileMode);
  EXPECT_EQ(fatalnumber([] { RecordReader(9, kUserRecord + 1, Where::current()); }),
            kBadRecordLength);
  // The record number, at every read.
  const RecordReader reader(9, kUserRecord, Where::current());
  std::string bytes(kUserRecord, '?');
  EXPECT_EQ(fatalnumber([&] { reader.read(0, bytes.data()); }), kBadRecordNumber);
  EXPECT_EQ(fatalnumber([&] { reader.read(int64_t{INT32_MAX} + 1, bytes.data()); }),
            kBadRecordNumber);
  EXPECT_EQ(fatalnumber([&] { reader.read(kLastUserRecord + 1, bytes.data()); }), kBadRecordNumber);
  // A failed transfer ends the run with readrecord's number for it.
  int byreadrecord = 0;
  {
    testing::InjectedFault fault(seam(), Call::read, EIO);
    byreadrecord = fatalnumber([&] { record(9, 1); });
  }
  testing::InjectedFault fault(seam(), Call::read, EIO);
  EXPECT_EQ(fatalnumber([&] { reader.read(1, bytes.data()); }), byreadrecord);
  EXPECT_EQ(byreadrecord, kDeviceIOError);
}

// A read that a signal interrupted is made again, by both ways of reading.
TEST_F(RecordFile, OpeningFailures) {
  makedirectory("dir");
  openrecordfile(seam(), 9, "userfile.dat", kUserRecord);
  struct Case {
    int channel;
    const char* name;
    int length;
    int error;
  } cases[] = {
      {4, "", 2, kBadFileNameOrNumber},
      {4, "*.tmp", 2, kBadFileName},
      {4, "bbs?data.tmp", 2, kBadFileName},
      {4, "a;b", 2, kBadFileName},
      {0, "bbsdata.tmp", 2, kBadFileNameOrNumber},
      {256, "bbsdata.tmp", 2, kBadFileNameOrNumber},
      {9, "bbsdata.tmp", 2, kFileAlreadyOpen},
      {4, "bbsdata.tmp", 0, kIllegalFunctionCall},
      {4, "bbsdata.tmp", -1, kIllegalFunctionCall},
      {4, "dir", 2, kPathFileAccessError},
      {4, "dir\\", 2, kFileNotFound},
      {4, "D:x", 2, kDeviceUnavailable},
      {4, "D:\\x", 2, kPathNotFound},
      {4, "KYBD:", 2, kDeviceUnavailable},
      {4, "scrn:", 2, kDeviceUnavailable},
      {4, "LPT3:", 2, kDeviceUnavailable},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fatalnumber([&] { openrecordfile(seam(), c.channel, c.name, c.length); }), c.error)
        << c.name << " " << c.length;
  }
  EXPECT_FALSE(testing::fileexists(host("bbsdata.tmp")));
}

}  // namespace
}  // namespace corvane

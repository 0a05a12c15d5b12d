// The user file on real files: its record count, its fields as the host
// lays them out, and the walk every statistics command makes.
#include "users/userfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "io/closing.h"
#include "support/fatalcheck.h"
#include "support/files.h"

namespace corvane {
namespace {

using namespace std::string_view_literals;

// A temporary directory reached as drive Q:, its user file opened by open().
class UserFile : public ::testing::Test {
 protected:
  void SetUp() override { setenv("CORVANE_DRIVE_Q", dir_.path().c_str(), 1); }
  void TearDown() override {
    // The open user file is state shared by the whole process, as recordcount() and walkusers()
    // take no handle, so it is closed here lest it carry over into the next test.
    closeall();
    unsetenv("CORVANE_DRIVE_Q");
  }
  void open(std::string_view bytes) {
    testing::writefile(dir_.file("userfile.dat"), bytes);
    openuserfile(host::realhost(), "Q:\\");
  }
  std::vector<int64_t> walkfrom(int64_t first) {
    std::vector<int64_t> seen;
    // The level check ties the number passed to the callback to the bytes passed with it, so files
    // walked through here must come from records().
    walkusers(first, [&](int64_t n, const UserRecord& record) {
      seen.push_back(n);
      EXPECT_EQ(record.seclevel(), n * 10) << "record " << n;
    });
    return seen;
  }
  // Records whose seclevel is ten times the record number.
  static std::string records(int count) {
    std::string bytes;
    for (int n = 1; n <= count; ++n) {
      std::string record = testing::zerorecord();
      // Only the low byte of the two-byte level is set, the high byte staying zero, so the level
      // is n * 10 only up to record 25 (250); record 26 would wrap to 4.
      record[373] = static_cast<char>(n * 10);
      bytes += record;
    }
    return bytes;
  }

  testing::TempDir dir_;
};

TEST_F(UserFile, RecordCountIgnoresATrailingPartRecord) {
  struct Case {
    size_t bytes;
    float count;
  };
  // 2100 bytes are two records of 1048 and 4 bytes over, giving 2; the last case is one byte short
  // of a tenth record, giving 9.
  const Case cases[] = {{0, 0}, {1047, 0}, {1048, 1}, {2096, 2}, {2100, 2}, {1048 * 9 + 1047, 9}};
  for (const Case& c : cases) {
    open(std::string(c.bytes, '\0'));
    EXPECT_EQ(recordcount(), c.count) << c.bytes;
    closeall();
  }
}

TEST_F(UserFile, MissingFileIsCreatedEmpty) {
  openuserfile(host::realhost(), "Q:\\");
  EXPECT_EQ(recordcount(), 0);
  EXPECT_EQ(testing::readfile(dir_.file("userfile.dat")), "");
}

TEST_F(UserFile, MissingDirectoryStopsTheRun) {
  // NODIR is never made under the temporary directory: a missing file is created, but a missing
  // directory ends in a fatal error, whose number fatalnumber hands back.
  EXPECT_EQ(testing::fatalnumber([] { openuserfile(host::realhost(), "Q:\\NODIR\\"); }),
            kPathNotFound);
}

TEST_F(UserFile, FieldsAtTheirOffsetsLittleEndianSigned) {
  std::string bytes = testing::zerorecord();
  // Replaces exactly as many bytes as the field has, so later offsets don't shift. The sv suffix
  // on fields holding zero bytes matters: a plain literal would be cut at its first NUL.
  auto put = [&](size_t offset, std::string_view field) {
    bytes.replace(offset, field.size(), field);
  };
  put(0, "Jane Q. Public                          ");
  put(152, "NY\0"sv);
  put(337, "\x0C\x00"sv);                                     // birthmonth 12
  put(339, "\xFF\xFF"sv);                                     // birthday -1
  put(373, "\x00\x80"sv);                                     // seclevel -32768
  // Four different bytes, so a read in the wrong byte order gives another number.
  put(389, "\x01\x02\x03\x04"sv);                             // timeonline 0x04030201
  put(393, "\x03\x00"sv);                                     // videomode 3
  put(852, "\x00\x00\x00\x80"sv);                             // credits -2147483648
  // Each is the byte just past a field, such as 155 after the state's 152 to 154; a field read one
  // byte too wide would pick up the 7F.
  bytes[40] = bytes[155] = bytes[341] = bytes[856] = '\x7F';  // neighbours not read
  open(bytes);
  UserRecord record;
  readuser(1, record);
  EXPECT_EQ(record.name(), "Jane Q. Public                          ");
  EXPECT_EQ(record.state(), std::string("NY\0", 3));
  EXPECT_EQ(record.birthmonth(), 12);
  EXPECT_EQ(record.birthday(), -1);
  EXPECT_EQ(record.seclevel(), -32768);
  EXPECT_EQ(record.timeonline(), 0x04030201);
  EXPECT_EQ(record.videomode(), 3);
  EXPECT_EQ(record.credits(), INT32_MIN);

  // Filling an empty record gives the same bytes, the neighbours left zero.
  UserRecord made;
  // Given without its trailing blanks, the name must be padded to 40 bytes by settext to match the
  // record built above.
  made.settext(kUserFields[kNameField], "Jane Q. Public");
  made.settext(kUserFields[kStateField], "NY\0"sv);
  made.setinteger(kUserFields[kBirthMonthField], 12);
  made.setinteger(kUserFields[kBirthDayField], -1);
  made.setinteger(kUserFields[kSecLevelField], -32768);
  made.setinteger(kUserFields[kTimeOnlineField], 0x04030201);
  made.setinteger(kUserFields[kVideoModeField], 3);
  made.setinteger(kUserFields[kCreditsField], INT32_MIN);
  // The markers go back to zero because the whole record is compared next.
  bytes[40] = bytes[155] = bytes[341] = bytes[856] = '\0';
  EXPECT_EQ(std::string(reinterpret_cast<char*>(made.bytes), kUserRecordLength), bytes);
}

TEST_F(UserFile, RecordsBeyondTheEndReadAsZeroBytes) {
  open(records(1) + "AB");
  UserRecord record;
  record.bytes[0] = 'x';
  readuser(2, record);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(record.bytes), 3), std::string("AB\0", 3));
  // The record still holds AB from the read before, so this also shows that a read past the end
  // clears old contents.
  readuser(5, record);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(record.bytes), kUserRecordLength),
            testing::zerorecord());
}

TEST_F(UserFile, WalkFromTheFirstRecordToTheCount) {
  open(records(3) + "tail");
  EXPECT_EQ(walkfrom(kFirstUserRecord), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(walkfrom(kFirstMailListRecord), (std::vector<int64_t>{2, 3}));
  closeall();
  open(records(1));
  EXPECT_EQ(walkfrom(kFirstUserRecord), (std::vector<int64_t>{1}));
  // The walk starts at record 2, already past the count of 1, so the callback is never called.
  EXPECT_EQ(walkfrom(kFirstMailListRecord), (std::vector<int64_t>{}));
  closeall();
  open("");
  EXPECT_EQ(walkfrom(kFirstUserRecord), (std::vector<int64_t>{}));
}

// Each walk reads the file afresh; the count stays as it was at opening.
TEST_F(UserFile, WalksReadTheFileAgainButKeepTheCount) {
  open(records(2));
  // Appends record 3 while the file is open; the walk still stops at 2, the count taken at
  // opening.
  testing::writefile(dir_.file("userfile.dat"), records(2) + records(3).substr(2 * 1048));
  std::vector<int64_t> seen;
  walkusers(kFirstUserRecord, [&](int64_t n, const UserRecord&) { seen.push_back(n); });
  EXPECT_EQ(seen, (std::vector<int64_t>{1, 2}));

  std::string changed = records(2);
  // The low byte of record 2's level, 20 until now. The file is not reopened, so seeing 99 proves
  // that the second walk took nothing from the first.
  changed[1048 + 373] = 99;
  testing::writefile(dir_.file("userfile.dat"), changed);
  std::vector<int> levels;
  walkusers(kFirstUserRecord,
            [&](int64_t, const UserRecord& r) { levels.push_back(r.seclevel()); });
  EXPECT_EQ(levels, (std::vector<int>{10, 99}));
}

}  // namespace
}  // namespace corvane

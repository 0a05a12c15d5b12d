// The system errors that no mechanism on this machine produces (and the
// others, for completeness), injected through the host layer's fault seam:
// the error number each one gives, operation by operation, and which
// failures give their file up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "io/closing.h"
#include "io/deletefile.h"
#include "io/fatal.h"
#include "io/recordfile.h"
#include "io/textfile.h"
#include "support/fatalcheck.h"
#include "support/faults.h"
#include "support/iotest.h"

namespace corvane {
namespace {

using testing::Call;
using testing::fatalnumber;
using testing::InjectedFault;
using testing::writefile;

// The operations of the error table; each opening's fault falls on the
// file's own open, the last open that the opening makes.
enum Column {
  kOpenRead,
  kOpenWrite,
  kOpenRecord,
  kCreateText,
  kCreateRecord,
  kRead,
  kWrite,
  kClose,
  kRecordRead,
  kRecordWrite,
  kDelete,
  kColumns
};
constexpr const char* kColumnNames[kColumns] = {"open for reading",
                                                "open for writing",
                                                "record file",
                                                "create text",
                                                "create record",
                                                "read",
                                                "write",
                                                "close",
                                                "record read",
                                                "record write",
                                                "delete"};
constexpr int kUntested = -1;  // a cell that cannot arise

class HostFaults : public testing::IoTest {
 protected:
  int provoke(Column column, int error) {
    prepare();
    int number = run(column, error);
    testing::closeeverything();
    return number;
  }

 private:
  void prepare() {
    writefile(host("in.txt"), "line\r\n");
    writefile(host("rec.dat"), std::string(8, 'r'));
    ::unlink(host("new.txt").c_str());
    ::unlink(host("new.dat").c_str());
  }

  // The fault for an opening: the opens before the file's own (the
  // working directory's handle, a first try of the name as written) are
  // counted on the same opening from the same files without faults.
  int openingfault(int error, const std::function<void()>& opening) {
    int opens = 0;
    {
      testing::CallCounter counter(seam());
      opening();
      opens = counter.count(Call::open);
    }
    testing::closeeverything();
    prepare();
    return injected(Call::open, error, opens - 1, opening);
  }

  int run(Column column, int error) {
    std::string buffer(4, '\0');
    switch (column) {
      case kOpenRead: return openingfault(error, [this] { openinput(seam(), 3, "in.txt"); });
      case kOpenWrite: return openingfault(error, [this] { openoutput(seam(), 2, "in.txt"); });
      case kOpenRecord:
        return openingfault(error, [this] { openrecordfile(seam(), 4, "rec.dat", 4); });
      case kCreateText: return openingfault(error, [this] { openoutput(seam(), 2, "new.txt"); });
      case kCreateRecord:
        return openingfault(error, [this] { openrecordfile(seam(), 4, "new.dat", 4); });
      case kRead:
        openinput(seam(), 3, "in.txt");
        return injected(Call::read, error, 0, [] { readline(3); });
      case kWrite:
        openoutput(seam(), 2, "in.txt");
        return injected(Call::write, error, 0, [] { writeline(2, std::string(600, 'w')); });
      case kClose:
        openoutput(seam(), 2, "in.txt");
        writeline(2, "pending");
        return injected(Call::close, error, 0, [] { closefile(2); });
      case kRecordRead:
        openrecordfile(seam(), 4, "rec.dat", 4);
        return injected(Call::read, error, 0, [&] { readrecord(4, 1, buffer.data(), 4); });
      case kRecordWrite:
        openrecordfile(seam(), 4, "rec.dat", 4);
        return injected(Call::write, error, 0, [&] { writerecord(4, 1, buffer.data(), 4); });
      case kDelete:
        return injected(Call::unlink, error, 0, [this] { deletefile(seam(), "in.txt"); });
      case kColumns: break;
    }
    return 0;
  }

  int injected(Call call, int error, int skip, const std::function<void()>& action) {
    InjectedFault fault(seam(), call, error, skip);
    int number = fatalnumber(action);
    EXPECT_EQ(fault.failures(), 1) << "the injected call was not reached";
    return number;
  }
};

struct ErrorRow {
  int error;
  int numbers[kColumns];
};

constexpr int X = kUntested;

TEST_F(HostFaults, ErrorTable) {
  //  open: read write record | create: text record | read write close | record: read write | delete
  const ErrorRow rows[] = {
      {EACCES, {75, 75, 75, 75, 75, 75, 75, 75, 75, 75, 75}},
      {EPERM, {75, 75, 75, 75, 75, 75, 75, 75, 75, 75, 75}},
      {EISDIR, {75, 75, 75, 75, 75, 75, X, X, 75, X, X}},
      {EROFS, {X, 70, 70, 70, 70, X, 70, 70, X, 70, 70}},
      {ENOSPC, {X, X, X, 67, 67, X, 61, 61, X, 61, X}},
      {EDQUOT, {X, X, X, 67, 67, X, 61, 61, X, 61, X}},
      {EFBIG, {X, X, X, X, X, X, 61, 61, X, 61, X}},
      {EIO, {57, 57, 57, 57, 57, 57, 57, 57, 57, 57, 57}},
      {ENOMEDIUM, {71, 71, 71, 71, 71, 71, 71, 71, 71, 71, 71}},
      {EMEDIUMTYPE, {72, 72, 72, 72, 72, 72, 72, 72, 72, 72, 72}},
      {ENXIO, {68, 68, 68, 68, 68, 57, 57, X, 57, 57, X}},
      {ENODEV, {68, 68, 68, 68, 68, 57, 57, X, 57, 57, X}},
      {ETXTBSY, {70, 70, 70, 70, 70, 70, 70, X, 70, 70, 53}},
      {EBUSY, {70, 70, 70, 70, 70, 70, 70, X, 70, 70, 53}},
      {EAGAIN, {70, 70, 70, 70, 70, 70, 70, X, 70, 70, 53}},
      {EMFILE, {53, 67, 75, 67, 75, X, X, X, X, X, X}},
      {ENFILE, {53, 67, 75, 67, 75, X, X, X, X, X, X}},
      {ENOMEM, {7, 7, 7, 7, 7, X, X, X, X, X, 53}},
      {ENAMETOOLONG, {64, 64, 64, 64, 64, X, X, X, X, X, 64}},
      {ESPIPE, {X, X, X, X, X, X, X, X, 63, 63, X}},          // a refused seek
      {EXDEV, {53, 67, 75, 67, 75, 75, 75, 75, 75, 75, 53}},  // anything else
      {ESTALE, {53, 67, 75, 67, 75, 75, 75, 75, 75, 75, 53}},
  };
  for (const ErrorRow& row : rows) {
    for (int column = 0; column < kColumns; ++column) {
      if (row.numbers[column] == kUntested) continue;
      EXPECT_EQ(provoke(static_cast<Column>(column), row.error), row.numbers[column])
          << strerrorname_np(row.error) << ", " << kColumnNames[column];
    }
  }
}

TEST_F(HostFaults, CharacterDeviceFailuresAreDeviceErrors) {
  ASSERT_EQ(::symlink("/dev/null", host("null").c_str()), 0);
  for (int error : {EACCES, EAGAIN, EROFS, ENOSPC, EXDEV}) {
    openinput(seam(), 3, "null");
    {
      InjectedFault fault(seam(), Call::read, error);
      EXPECT_EQ(fatalnumber([] { atend(3); }), kDeviceIOError) << strerrorname_np(error);
    }
    closefile(3);  // the same path may not be written while it is open
    openoutput(seam(), 2, "null");
    {
      InjectedFault fault(seam(), Call::write, error);
      EXPECT_EQ(fatalnumber([] { writeline(2, "x"); }), kDeviceIOError) << strerrorname_np(error);
    }
    {
      InjectedFault fault(seam(), Call::close, error);
      EXPECT_EQ(fatalnumber([] { closefile(2); }), kDeviceIOError) << strerrorname_np(error);
    }
    testing::closeeverything();
  }
}

TEST_F(HostFaults, DirectoryThatCannotBeSearchedIsTheOperationsFailure) {
  writefile(host("data.txt"), "x\r\n");
  makedirectory("sub");
  writefile(host("sub/x.txt"), "x\r\n");
  InjectedFault fault(seam(), Call::list, EIO);  // only a name in another case needs the listing
  EXPECT_EQ(fatalnumber([this] { openinput(seam(), 3, "data.txt"); }), 0);
  testing::closeeverything();
  InjectedFault again(seam(), Call::list, EIO);
  EXPECT_EQ(fatalnumber([this] { openinput(seam(), 3, "DATA.TXT"); }), kDeviceIOError);
  EXPECT_EQ(fatalnumber([this] { openoutput(seam(), 2, "Data.Txt"); }), kDeviceIOError);
  EXPECT_EQ(fatalnumber([this] { openrecordfile(seam(), 4, "DATA.TXT", 2); }), kDeviceIOError);
  EXPECT_EQ(fatalnumber([this] { openinput(seam(), 3, "SUB\\x.txt"); }), kDeviceIOError);
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "DATA.TXT"); }), kDeviceIOError);
  EXPECT_EQ(fatalnumber([this] { deletefile(seam(), "*.txt"); }), kDeviceIOError);
  EXPECT_FALSE(testing::fileexists(host("Data.Txt")));  // never created beside data.txt
  EXPECT_TRUE(testing::fileexists(host("data.txt")));
}

TEST_F(HostFaults, DiskFullGivesTheFileUpKeepingWhatWasWritten) {
  openoutput(seam(), 2, "out.txt");
  writeline(2, std::string(510, 'a'));  // one full block collected
  {
    InjectedFault fault(seam(), Call::write, ENOSPC, 1);  // the first block goes, the second not
    EXPECT_EQ(fatalnumber([] { writeline(2, std::string(600, 'b')); }), kDiskFull);
  }
  EXPECT_EQ(testing::readfile(host("out.txt")), std::string(510, 'a') + "\r\n");
  openoutput(seam(), 2, "other.txt");  // the channel is free
  closefile(2);
  EXPECT_EQ(testing::readfile(host("out.txt")).size(), 512u);  // the dropped bytes stay dropped
}

TEST_F(HostFaults, OtherWriteFailureKeepsTheFileForTheClosing) {
  openoutput(seam(), 2, "out.txt");
  {
    InjectedFault fault(seam(), Call::write, EIO);
    EXPECT_EQ(fatalnumber([] { writeline(2, std::string(600, 'c')); }), kDeviceIOError);
  }
  EXPECT_EQ(fatalnumber([this] { openoutput(seam(), 2, "other.txt"); }), kFileAlreadyOpen);
  closeall();  // the pending block is written out now; the rest of the line never came
  EXPECT_EQ(testing::readfile(host("out.txt")), std::string(512, 'c'));
}

TEST_F(HostFaults, FailingCloseFreesTheChannelAllTheSame) {
  openoutput(seam(), 2, "out.txt");
  writeline(2, "pending");
  {
    InjectedFault fault(seam(), Call::write, EACCES);
    EXPECT_EQ(fatalnumber([] { closefile(2); }), kPathFileAccessError);
  }
  openoutput(seam(), 2, "other.txt");  // given up: the channel is free
  closefile(2);
  EXPECT_EQ(testing::readfile(host("out.txt")), "");  // cut, its text dropped
}

TEST_F(HostFaults, RecordWriteDiskFullClosesTheChannel) {
  openrecordfile(seam(), 4, "bbsdata.tmp", 2);
  {
    InjectedFault fault(seam(), Call::write, ENOSPC);
    EXPECT_EQ(fatalnumber([] { writerecord(4, 1, "NY", 2); }), kDiskFull);
  }
  openrecordfile(seam(), 4, "bbsdata.tmp", 2);  // the channel is free
  EXPECT_EQ(filelength(4), 0u);
}

}  // namespace
}  // namespace corvane

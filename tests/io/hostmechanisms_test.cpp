// System errors provoked in the test process through the real mechanism:
// missing paths, a file where a directory is named and the reverse, symlink
// loops, the read-only attribute, immutable files, a running executable, a
// FIFO and a socket, an over-long host path, a failing character device.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>

#include "io/closing.h"
#include "io/deletefile.h"
#include "io/fatal.h"
#include "io/recordfile.h"
#include "io/textfile.h"
#include "support/fatalcheck.h"
#include "support/iotest.h"
#include "support/process.h"
#include "support/runningprogram.h"

namespace corvane {
namespace {

using testing::fatalnumber;
using testing::writefile;

class HostMechanisms : public testing::IoTest {};

// What each operation gives for one name.
struct NameRow {
  const char* name;
  int openread, openwrite, openrecord, remove;
};

void expectrow(host::Host& host, const NameRow& row) {
  EXPECT_EQ(fatalnumber([&] { openinput(host, 3, row.name); }), row.openread)
      << row.name << ", read";
  testing::closeeverything();
  EXPECT_EQ(fatalnumber([&] { openoutput(host, 2, row.name); }), row.openwrite)
      << row.name << ", write";
  testing::closeeverything();
  EXPECT_EQ(fatalnumber([&] { openrecordfile(host, 4, row.name, 2); }), row.openrecord)
      << row.name << ", record";
  testing::closeeverything();
  EXPECT_EQ(fatalnumber([&] { deletefile(host, row.name); }), row.remove) << row.name << ", delete";
}

TEST_F(HostMechanisms, PathNotFoundAgainstFileNotFound) {
  makedirectory("dir");
  writefile(host("dir/x.txt"), "x");
  writefile(host("file.txt"), "x");
  ASSERT_EQ(::symlink("loop", host("loop").c_str()), 0);
  const NameRow rows[] = {
      {"nodir\\x.txt", 76, 76, 76, 53},     // ENOENT in the directory part
      {"file.txt\\x.txt", 76, 76, 76, 53},  // ENOTDIR in the directory part
      {"loop\\x.txt", 76, 76, 76, 53},      // ELOOP in the directory part
      {"dir\\..\\nodir\\x", 76, 76, 76, 53},
      {"dir\\missing.txt", 53, 0, 0, 0},  // ENOENT on the last component: created
      {"loop", 53, 67, 75, 53},           // ELOOP on the last component: anything else
      {"dir", 75, 75, 75, 53},            // a directory where a file is named
      {"dir\\\\x.txt", 76, 76, 76, 53},   // an empty component is no directory
      {"dir\\", 53, 53, 53, 53},          // nor a file
  };
  for (const NameRow& row : rows) expectrow(seam(), row);
  EXPECT_FALSE(testing::fileexists(host("dir/missing.txt")));  // created, then deleted
  EXPECT_FALSE(testing::fileexists(host("nodir")));
}

TEST_F(HostMechanisms, ReadOnlyAttributeEvenForRoot) {
  writefile(host("locked.dat"), "locked\r\n");
  ::chmod(host("locked.dat").c_str(), 0444);
  expectrow(seam(), {"locked.dat", 0, 75, 75, 75});
  EXPECT_EQ(testing::readfile(host("locked.dat")), "locked\r\n");
}

class ImmutableFile : public HostMechanisms {
 protected:
  void TearDown() override {
    testing::commandworks("chattr -i -a " + host("*.dat"));
    HostMechanisms::TearDown();
  }
};

TEST_F(ImmutableFile, ImmutableAndAppendOnlyAreRefusedAccess) {
  writefile(host("frozen.dat"), "f");
  writefile(host("append.dat"), "a");
  if (!testing::commandworks("chattr +i " + host("frozen.dat")) ||
      !testing::commandworks("chattr +a " + host("append.dat")))
    GTEST_SKIP() << "chattr +i/+a is refused here (needs CAP_LINUX_IMMUTABLE and a file "
                    "system with the flags)";
  expectrow(seam(), {"frozen.dat", 0, 75, 75, 75});  // EPERM
  expectrow(seam(), {"append.dat", 0, 75, 75, 75});
}

TEST_F(HostMechanisms, RunningExecutableCannotBeWritten) {
  testing::RunningProgram busy(host("busy.exe"));
  if (!busy.started()) GTEST_SKIP() << "no program can be run from the temporary directory here";
  // Asked of the kernel, not of the file layer: a layer that wrote the file
  // would otherwise read as a skip.
  if (!busy.refuseswriting())
    GTEST_SKIP() << "this kernel (or memcheck) lets a running executable be written";
  EXPECT_EQ(fatalnumber([this] { openoutput(seam(), 2, "busy.exe"); }),
            kPermissionDenied);  // ETXTBSY
  EXPECT_EQ(fatalnumber([this] { openrecordfile(seam(), 4, "busy.exe", 2); }), kPermissionDenied);
}

TEST_F(HostMechanisms, FifoWithoutReaderAndSocketAreUnavailableDevices) {
  ASSERT_EQ(::mkfifo(host("fifo").c_str(), 0644), 0);
  EXPECT_EQ(fatalnumber([this] { openoutput(seam(), 2, "fifo"); }), kDeviceUnavailable);  // ENXIO

  int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = host("sock");
  ASSERT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, path.size());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  expectrow(seam(), {"sock", 68, 68, 68, 53});  // ENXIO; a socket is no ordinary file to delete
  ::close(sock);
}

TEST_F(HostMechanisms, RecordFileThatCannotSeek) {
  ASSERT_EQ(::mkfifo(host("fifo").c_str(), 0644), 0);
  openrecordfile(seam(), 4, "fifo", 2);
  char record[2] = {'N', 'Y'};
  EXPECT_EQ(fatalnumber([&] { readrecord(4, 1, record, 2); }), kBadRecordNumber);  // ESPIPE
  EXPECT_EQ(fatalnumber([&] { writerecord(4, 1, record, 2); }), kBadRecordNumber);
}

TEST_F(HostMechanisms, HostPathTooLong) {
  std::string root = temp.path();
  while (root.size() <= 4200) root += "/" + std::string(200, 'd');
  testing::ScopedVariable drive("CORVANE_DRIVE_D", root);
  expectrow(seam(), {"D:\\X.TXT", 64, 64, 64, 64});  // ENAMETOOLONG
}

TEST_F(HostMechanisms, FailingCharacterDevice) {
  ASSERT_EQ(::symlink("/dev/full", host("full").c_str()), 0);
  openoutput(seam(), 2, "full");
  EXPECT_EQ(fatalnumber([] { writeline(2, "x"); }), kDeviceIOError);  // ENOSPC on a device
  closefile(2);                                                       // nothing pending on a device
}

}  // namespace
}  // namespace corvane

// A failure put into the host reaches every kind of call, those of the
// companions' streams, of the run's locks and of --atomic's replacing
// included: each row makes one kind of call fail and shows what the program
// does with it.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <set>
#include <string>

#include "host/wholefile.h"
#include "io/closing.h"
#include "io/messages.h"
#include "io/replacement.h"
#include "io/textfile.h"
#include "run/runlock.h"
#include "support/fatalcheck.h"
#include "support/faults.h"
#include "support/iotest.h"

namespace corvane {
namespace {

using testing::Call;
using testing::fatalnumber;
using testing::readfile;
using testing::writefile;

class FaultReach : public testing::IoTest {
 protected:
  void TearDown() override {
    setreplacing(seam(), false);
    unlockrun();
    IoTest::TearDown();
  }
};

// A bulletin written under --atomic on the host and put in place.
void publish(host::Host& host) {
  host::Host& replacing = setreplacing(host, true);
  openoutput(replacing, 2, "bul.txt");
  writeline(2, "new");
  closefile(2);
  commitreplacements();
}

TEST_F(FaultReach, FailureReachesEveryKindOfCall) {
  struct Case {
    const char* what;
    Call call;
    int error;
    std::function<void(host::Host& host)> action;
    int number;  // the run's error number, 0 where the action reports none
  } cases[] = {
      {"a file opened", Call::open, EIO, [](host::Host& host) { openinput(host, 3, "in.txt"); },
       kDeviceIOError},
      {"a block read", Call::read, EIO,
       [](host::Host& host) {
         openinput(host, 3, "in.txt");
         readline(3);
       },
       kDeviceIOError},
      {"a block written", Call::write, ENOSPC,
       [](host::Host& host) {
         openoutput(host, 2, "out.txt");
         writeline(2, std::string(600, 'x'));
       },
       kDiskFull},
      {"the temporary file renamed into place", Call::rename, EIO, publish, kDeviceIOError},
      {"the target's mode taken over", Call::own, EPERM, publish, kPathFileAccessError},
      {"the temporary file synced at its close", Call::sync, EIO, publish, kDeviceIOError},
      {"the old file kept under a second name", Call::link, ENOSPC, publish, kDiskFull},
  };
  for (const Case& c : cases) {
    writefile(host("in.txt"), "line\r\n");
    writefile(host("bul.txt"), "old\r\n");
    int number = 0;
    {
      testing::InjectedFault fault(seam(), c.call, c.error);
      number = fatalnumber([&] { c.action(fault.host()); });
      EXPECT_GT(fault.failures(), 0) << c.what;
    }
    EXPECT_EQ(number, c.number) << c.what;
    discardreplacements();
    setreplacing(seam(), false);
    testing::closeeverything();
    EXPECT_EQ(readfile(host("bul.txt")), "old\r\n") << c.what;
  }
}

// A file system that cannot give a file a second name (FAT says EPERM)
// cannot keep the old file: it is replaced all the same, without a way back.
TEST_F(FaultReach, FileThatCannotBeKeptIsReplacedAllTheSame) {
  writefile(host("bul.txt"), "old\r\n");
  {
    testing::InjectedFault fault(seam(), Call::link, EPERM);
    publish(fault.host());
    EXPECT_EQ(fault.failures(), 1);
  }
  setreplacing(seam(), false);
  EXPECT_EQ(readfile(host("bul.txt")), "new\r\n");
  EXPECT_EQ(testing::directorynames(host("")), (std::set<std::string>{"bul.txt"}));
}

TEST_F(FaultReach, StreamOpenFailsWithTheInjectedError) {
  writefile(host("stream.txt"), "bytes");
  std::string bytes;
  int error = 0;
  testing::InjectedFault fault(seam(), Call::open, ENOMEDIUM);
  EXPECT_FALSE(host::readwholefile(fault.host().files, host("stream.txt"), bytes, error));
  EXPECT_EQ(error, ENOMEDIUM);
  EXPECT_EQ(fault.failures(), 1);
}

// A directory that cannot be locked is passed over, as on a file system
// without locks: the run goes on.
TEST_F(FaultReach, LockFailureIsPassedOver) {
  testing::InjectedFault fault(seam(), Call::lock, ENOLCK);
  EXPECT_NO_THROW(lockrun(fault.host(), {"bul.txt"}, {}, false));
  EXPECT_GT(fault.failures(), 0);
}

}  // namespace
}  // namespace corvane

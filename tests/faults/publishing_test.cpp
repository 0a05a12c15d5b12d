// --atomic publishes as durable writers do: each temporary file is written,
// synced, closed (the close checked) and renamed, and then the directory is
// synced. The run's files go in all together or not at all: a failure at
// any step, or a signal that comes while they are put in place, leaves every
// old file byte for byte and nothing of the run's beside them, and standard
// output has not said the bulletin was written. The system calls are the
// real ones, seen and failed by strace.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "faults/faultboard.h"
#include "support/stracelog.h"

namespace corvane::testing {
namespace {

constexpr const char* kOldList = "the old mail list\r\n";
constexpr const char* kGreeting = "Corvane file written to disk";

// The run's files: the bulletin and a mail list that exist, and a mail list
// that does not, written in that order.
const std::vector<std::string> kCommands = {"numusers", "multimail 1 1234", "multimail 2 99"};

class Publishing : public FaultBoard {
 protected:
  void SetUp() override {
    if (!stracecantrace())
      GTEST_SKIP() << "strace cannot trace here (not installed, or ptrace is refused)";
    script("bulletin.txt", kCommands);
    putoldfiles();
    names_ = directorynames(temp.path());
    RunOptions traced =
        strace("-o", host("calls.txt"), "trace=openat,write,fsync,close,renameat,linkat,unlinkat");
    RunResult result = run(traced, {"--atomic"});
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    newbulletin_ = read("bulletin.txt");
    log_ = std::make_unique<CallLog>(read("calls.txt"));
    std::remove(host("calls.txt").c_str());
    putoldfiles();
  }

  void putoldfiles() const {
    write("bulletin.txt", kOldBulletin);
    write("mm1.1", kOldList);
    std::remove(host("mm1.2").c_str());
  }

  static RunOptions strace(const std::string& output, const std::string& file,
                           const std::string& expression) {
    RunOptions options;
    options.wrapper = {"strace", "-qq", output, file, "-e", expression};
    options.env = {kNoLeakCheck};
    return options;
  }

  // The traced run's open of the temporary file of the target.
  CallNumber temporaryopen(const std::string& target) const {
    return log_->find("openat", "\"." + target + ".corvane-");
  }

  // The run left every old file as it was and nothing of its own.
  void expectoldfiles(const RunResult& result) const {
    EXPECT_EQ(read("bulletin.txt"), kOldBulletin);
    EXPECT_EQ(read("mm1.1"), kOldList);
    EXPECT_FALSE(exists("mm1.2"));
    EXPECT_EQ(directorynames(temp.path()), names_);
    EXPECT_EQ(result.out.find(kGreeting), std::string::npos) << result.out;
  }

  std::set<std::string> names_;
  std::string newbulletin_;
  std::unique_ptr<CallLog> log_;
};

TEST_F(Publishing, EachFileIsWrittenSyncedClosedRenamedAndItsDirectorySynced) {
  for (const std::string target : {"bulletin.txt", "mm1.1", "mm1.2"}) {
    SCOPED_TRACE(target);
    CallNumber opened = temporaryopen(target);
    ASSERT_GE(opened.position, 0);
    CallNumber sync = log_->ondescriptor("fsync", opened.result, opened.position);
    CallNumber lastwrite;
    for (CallNumber write = log_->ondescriptor("write", opened.result, opened.position);
         write.position >= 0 && write.position < sync.position;
         write = log_->ondescriptor("write", opened.result, write.position + 1))
      lastwrite = write;
    CallNumber close = log_->ondescriptor("close", opened.result, opened.position);
    CallNumber rename = log_->find("renameat", "\"" + target + "\"", opened.position);
    CallNumber directory = log_->find("openat", "\".\", O_RDONLY", rename.position);
    CallNumber directorysync = log_->ondescriptor("fsync", directory.result, directory.position);
    const CallNumber order[] = {lastwrite, sync, close, rename, directorysync};
    for (const CallNumber& call : order) EXPECT_GE(call.position, 0) << call.call;
    for (size_t i = 1; i < std::size(order); ++i)
      EXPECT_LT(order[i - 1].position, order[i].position)
          << order[i - 1].call << " before " << order[i].call;
  }
  RunResult plain = run();
  expectsuccess(plain);
  EXPECT_EQ(read("bulletin.txt"), newbulletin_);
}

// Each step that can fail, failed by strace in a run like the traced one.
TEST_F(Publishing, FailureAtAnyStepLeavesEveryOldFile) {
  auto on = [&](const char* kind, const std::string& target) {
    CallNumber opened = temporaryopen(target);
    return log_->ondescriptor(kind, opened.result, opened.position);
  };
  CallNumber firstrename = log_->find("renameat", "\"bulletin.txt\"");
  CallNumber directory = log_->find("openat", "\".\", O_RDONLY", firstrename.position);
  CallNumber reopened = log_->find("openat", "O_PATH", on("close", "mm1.2").position);
  struct Fault {
    const char* what;
    CallNumber call;
    const char* error;
    const char* report;
    const char* named;  // the file the explanation names
  } faults[] = {
      {"syncing the mail list", on("fsync", "mm1.1"), "EIO", "Device I/O error", "mm1.1"},
      {"syncing the bulletin", on("fsync", "bulletin.txt"), "ENOSPC", "Disk full", "bulletin.txt"},
      {"closing the bulletin", on("close", "bulletin.txt"), "EIO", "Device I/O error",
       "bulletin.txt"},
      {"keeping the old bulletin", log_->find("linkat", "\"bulletin.txt\""), "EIO",
       "Device I/O error", "bulletin.txt"},
      {"renaming the bulletin", firstrename, "EIO", "Device I/O error", "bulletin.txt"},
      {"renaming the first mail list", log_->find("renameat", "\"mm1.1\""), "EIO",
       "Device I/O error", "mm1.1"},
      {"renaming the new mail list", log_->find("renameat", "\"mm1.2\""), "EROFS",
       "Permission denied", "mm1.2"},
      {"syncing the directory", log_->ondescriptor("fsync", directory.result, directory.position),
       "EIO", "Device I/O error", "bulletin.txt"},
      {"opening the directory again, no handle free", reopened, "EMFILE", "Too many files",
       "mm1.1"},
      {"opening the directory for its sync, no handle free", directory, "EMFILE", "Too many files",
       "bulletin.txt"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.what);
    ASSERT_GT(fault.call.number, 0) << "no such call in the traced run";
    RunResult result = run(strace("-o", "/dev/null",
                                  "inject=" + fault.call.call + ":error=" + fault.error +
                                      ":when=" + std::to_string(fault.call.number)),
                           {"--atomic"});
    expectfailure(result, fault.report);
    expectoldfiles(result);
    EXPECT_NE(result.err.find(host(fault.named)), std::string::npos) << result.err;
    putoldfiles();
  }
}

// On a file system that cannot give the bulletin a second name (FAT says
// EPERM) the bulletin cannot be put back, so it is renamed last: a rename
// that fails before it leaves every file old, and without a failure the run
// puts every file in place all the same.
TEST_F(Publishing, FileThatCannotBeKeptIsRenamedLast) {
  CallNumber link = log_->find("linkat", "\"bulletin.txt\"");
  ASSERT_GT(link.number, 0);
  const std::string cannotlink = "inject=linkat:error=EPERM:when=" + std::to_string(link.number);
  RunOptions traced = strace("-o", host("calls.txt"), cannotlink);
  traced.wrapper.insert(traced.wrapper.end(), {"-e", "trace=renameat,linkat"});
  RunResult result = run(traced, {"--atomic"});
  expectsuccess(result);
  EXPECT_EQ(read("bulletin.txt"), newbulletin_);
  CallLog renames(read("calls.txt"));
  std::remove(host("calls.txt").c_str());
  EXPECT_GT(renames.find("renameat", "\"bulletin.txt\"").position,
            renames.find("renameat", "\"mm1.2\"").position);

  putoldfiles();
  RunOptions failing = strace("-o", "/dev/null", cannotlink);
  failing.wrapper.insert(failing.wrapper.end(), {"-e", "inject=renameat:error=EIO:when=1"});
  result = run(failing, {"--atomic"});
  expectfailure(result, "Device I/O error");
  expectoldfiles(result);
}

// A signal that comes while the files are put in place is held until they
// are all back as they were, then ends the run.
TEST_F(Publishing, SignalWhileTheFilesArePutInPlaceLeavesEveryOldFile) {
  struct Moment {
    const char* what;
    CallNumber call;
    int signal;
    const char* name;
  } moments[] = {
      {"keeping the old bulletin", log_->find("linkat", "\"bulletin.txt\""), SIGINT, "INT"},
      {"renaming the bulletin", log_->find("renameat", "\"bulletin.txt\""), SIGTERM, "TERM"},
      {"renaming the first mail list", log_->find("renameat", "\"mm1.1\""), SIGHUP, "HUP"},
      {"renaming the new mail list", log_->find("renameat", "\"mm1.2\""), SIGALRM, "ALRM"},
  };
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.what);
    ASSERT_GT(moment.call.number, 0) << "no such call in the traced run";
    RunResult result = run(strace("-o", "/dev/null",
                                  "inject=" + moment.call.call + ":signal=" + moment.name +
                                      ":when=" + std::to_string(moment.call.number)),
                           {"--atomic"});
    EXPECT_EQ(result.status, 128 + moment.signal) << result.out << result.err;
    expectoldfiles(result);
    putoldfiles();
  }
}

}  // namespace
}  // namespace corvane::testing

// The fault matrix, errors no mechanism reaches on this machine (EIO,
// ENOMEDIUM, EMEDIUMTYPE, ENOMEM, EBUSY, EAGAIN, and an error the table does
// not name), injected by strace into the one system call of the run that
// does each operation: found in a traced run first, then failed by its
// number among the calls of its kind (strace -e inject=CALL:error=E:when=N).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "faults/faultboard.h"
#include "support/stracelog.h"

namespace corvane::testing {
namespace {

// An operation of the run, as the system call that carries it out.
enum class Operation {
  openread,
  openwrite,
  openrecord,
  read,
  recordread,
  write,
  recordwrite,
  close,
  remove
};

// Where the run leaves its files when the operation fails.
struct Aftermath {
  const char*
      bulletin;  // "old", "title" (the title block only), "block" (its first 512 bytes), "complete"
  bool scratchleft;
};

struct OperationRow {
  Operation operation;
  const char* name;
  Aftermath after;
};

const OperationRow kOperations[] = {
    {Operation::openread, "opening the script", {"old", false}},
    {Operation::read, "reading the script", {"old", false}},
    {Operation::openrecord, "opening the user file", {"old", false}},
    {Operation::openwrite, "opening the bulletin", {"old", false}},
    {Operation::write, "writing the bulletin", {"block", false}},
    {Operation::recordread, "reading a user record", {"title", true}},  // in statestat
    {Operation::recordwrite, "writing a scratch record", {"title", true}},
    {Operation::remove, "deleting the scratch file", {"title", true}},
    {Operation::close, "closing the bulletin", {"complete", false}},
};

// The error texts an injected error gives, by operation ("" leaves it out).
struct ErrorRow {
  const char* error;
  std::map<Operation, const char*> texts;
};

// The table of host errors: EIO and the missing-medium errors for every
// operation, the rest where their rows name them.
std::vector<ErrorRow> errorrows() {
  auto everywhere = [](const char* text) {
    std::map<Operation, const char*> texts;
    for (const OperationRow& row : kOperations) texts[row.operation] = text;
    return texts;
  };
  using O = Operation;
  return {
      {"EIO", everywhere("Device I/O error")},
      {"ENOMEDIUM", everywhere("Disk not ready")},
      {"EMEDIUMTYPE", everywhere("Disk-media error")},
      {"ENOMEM",
       {{O::openread, "Out of memory"},
        {O::openwrite, "Out of memory"},
        {O::openrecord, "Out of memory"},
        {O::remove, "File not found"}}},
      {"EBUSY",
       {{O::openwrite, "Permission denied"},
        {O::openrecord, "Permission denied"},
        {O::remove, "File not found"}}},
      {"EAGAIN",
       {{O::read, "Permission denied"},
        {O::write, "Permission denied"},
        {O::recordread, "Permission denied"},
        {O::recordwrite, "Permission denied"}}},
      {"EXDEV",
       {{O::openread, "File not found"},
        {O::openwrite, "Too many files"},
        {O::openrecord, "Path/File access error"},
        {O::read, "Path/File access error"},
        {O::write, "Path/File access error"},
        {O::close, "Path/File access error"},
        {O::remove, "File not found"}}},
  };
}

class Injected : public FaultBoard {
 protected:
  void SetUp() override {
    if (!stracecantrace())
      GTEST_SKIP() << "strace cannot trace here (not installed, or ptrace is refused)";
    script("bulletin.txt", {"statestat", "blank"});
    write("bulletin.txt", kOldBulletin);
    RunOptions traced;
    traced.wrapper = {"strace",
                      "-f",
                      "-qq",
                      "-o",
                      host("calls.txt"),
                      "-e",
                      "trace=openat,read,write,close,pread64,pwrite64,unlinkat"};
    traced.env = {kNoLeakCheck};
    RunResult result = run(traced);
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    complete_ = read("bulletin.txt");
    log_ = std::make_unique<CallLog>(read("calls.txt"));
  }

  CallNumber callfor(Operation operation) const {
    long ignored = 0;
    switch (operation) {
      case Operation::openread: return log_->open("corvane.dat", ignored);
      case Operation::openwrite: return log_->open("bulletin.txt", ignored, "O_WRONLY");
      case Operation::openrecord: return log_->open("userfile.dat", ignored);
      case Operation::read: return log_->on("read", "corvane.dat");
      // The first read of the user file is the warnings' look at record 1,
      // whose failure is no failure of the run; statestat's walk comes next.
      case Operation::recordread: return log_->on("pread64", "userfile.dat", 2);
      case Operation::write: return log_->on("write", "bulletin.txt", 1, "O_WRONLY");
      case Operation::recordwrite: return log_->on("pwrite64", "bbsdata.tmp");
      case Operation::close: return log_->on("close", "bulletin.txt", 1, "O_WRONLY");
      case Operation::remove: return log_->unlink("bbsdata.tmp");
    }
    return {};
  }

  std::string expectedbulletin(const char* kind) const {
    std::string which = kind;
    if (which == "old") return kOldBulletin;
    if (which == "title") return pagestart(0);
    if (which == "block") return complete_.substr(0, 512);
    return complete_;
  }

  std::string complete_;
  std::unique_ptr<CallLog> log_;
};

TEST_F(Injected, EachErrorOfTheTableInEachOperation) {
  ASSERT_GT(complete_.size(), 512u);  // so that writing it takes two blocks
  for (const ErrorRow& error : errorrows()) {
    for (const OperationRow& operation : kOperations) {
      auto text = error.texts.find(operation.operation);
      if (text == error.texts.end()) continue;
      SCOPED_TRACE(std::string(error.error) + ", " + operation.name);
      CallNumber call = callfor(operation.operation);
      ASSERT_GT(call.number, 0) << "no such call in the traced run";
      write("bulletin.txt", kOldBulletin);
      std::remove(host("bbsdata.tmp").c_str());
      RunOptions injected;
      injected.wrapper = {
          "strace",
          "-f",
          "-qq",
          "-o",
          "/dev/null",
          "-e",
          "inject=" + call.call + ":error=" + error.error + ":when=" + std::to_string(call.number)};
      injected.env = {kNoLeakCheck};
      RunResult result = run(injected);
      expectfailure(result, text->second);
      EXPECT_EQ(read("bulletin.txt"), expectedbulletin(operation.after.bulletin));
      EXPECT_EQ(exists("bbsdata.tmp"), operation.after.scratchleft);
    }
  }
}

}  // namespace
}  // namespace corvane::testing

// The real host's open files: a directory given as `at` is its own file's
// descriptor (one of another host fails as a closed descriptor would), the
// standard streams are opened above the standard descriptors, and a file
// closed once is never closed again by its end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <set>
#include <string>

#include "host/forwarding.h"
#include "host/host.h"
#include "host/realfile.h"
#include "support/files.h"

namespace corvane {
namespace {

using host::File;
using host::FileSystem;
using host::OwnedFile;

host::Host& real() { return host::realhost(); }

// Each call by name, made from the directory `at` on the entry "entry" (a
// file) or "new": 0 when it succeeds, the system's error otherwise.
struct ByName {
  const char* what;
  std::function<int(File* at)> call;
};

// The error is read once the call is made (by reference: the order in which
// arguments are evaluated is unspecified).
int errorof(bool done, const int& error) { return done ? 0 : error; }
int errorof(const OwnedFile& file, const int& error) { return file ? 0 : error; }

const ByName kCallsByName[] = {
    {"openfile",
     [](File* at) {
       int error = 0;
       return errorof(real().files.openfile(at, "entry", {}, error), error);
     }},
    {"opendirectory",
     [](File* at) {
       int error = 0;
       return errorof(real().files.opendirectory(at, "sub", error), error);
     }},
    {"stat",
     [](File* at) {
       host::FileInfo info;
       int error = 0;
       return errorof(real().files.stat(at, "entry", info, error), error);
     }},
    {"ownership",
     [](File* at) {
       host::Ownership owner;
       int error = 0;
       return errorof(real().files.ownership(at, "entry", owner, error), error);
     }},
    {"linktarget",
     [](File* at) {
       std::string target;
       int error = 0;
       return errorof(real().files.linktarget(at, "link", target, error), error);
     }},
    {"link",
     [](File* at) {
       int error = 0;
       return errorof(real().files.link(at, "entry", "second", error), error);
     }},
    {"rename",
     [](File* at) {
       int error = 0;
       return errorof(real().files.rename(at, "second", "third", error), error);
     }},
    {"unlink",
     [](File* at) {
       int error = 0;
       return errorof(real().files.unlink(at, "third", error), error);
     }},
    {"openlock",
     [](File* at) {
       int error = 0;
       return errorof(real().locks.openlock(at, "entry", error), error);
     }},
};

// The names are relative, so that they are resolved from `at` alone: the
// real directory finds them, a file of another host (here a wrapper that
// was not unwrapped) reaches no directory at all.
TEST(RealHost, DirectoryOfAnotherHostFailsAsAClosedDescriptor) {
  testing::TempDir temp;
  testing::writefile(temp.file("entry"), "x");
  ASSERT_EQ(::mkdir(temp.file("sub").c_str(), 0700), 0);
  ASSERT_EQ(::symlink("entry", temp.file("link").c_str()), 0);
  int error = 0;
  OwnedFile directory = real().files.opendirectory(host::kAtWorkingDirectory, temp.path(), error);
  ASSERT_TRUE(directory) << error;
  host::ForwardingFile foreign(
      real().files.opendirectory(host::kAtWorkingDirectory, temp.path(), error));
  for (const ByName& c : kCallsByName) {
    EXPECT_EQ(c.call(&foreign), EBADF) << c.what;
    EXPECT_EQ(c.call(directory.get()), 0) << c.what;
  }
  EXPECT_EQ(testing::directorynames(temp.path()), (std::set<std::string>{"entry", "link", "sub"}));
}

TEST(RealHost, StandardStreamsOpenAboveTheStandardDescriptors) {
  for (int stream : {0, 1}) {
    int error = 0;
    OwnedFile file = real().files.openstandard(stream, error);
    ASSERT_TRUE(file) << stream << ": " << error;
    auto& opened = static_cast<host::RealFile&>(*file);
    EXPECT_GT(opened.descriptor(), 2) << stream;
    EXPECT_EQ(::fcntl(opened.descriptor(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC) << stream;
    struct stat standard, given;
    ASSERT_EQ(::fstat(stream, &standard), 0);
    ASSERT_EQ(::fstat(opened.descriptor(), &given), 0);
    EXPECT_EQ(given.st_ino, standard.st_ino) << stream;
    ASSERT_TRUE(host::closefile(file, error)) << error;
    EXPECT_NE(::fcntl(stream, F_GETFD), -1) << stream << " was closed with its file";
  }
  for (int stream : {-1, 2, 3}) {
    int error = 0;
    EXPECT_EQ(real().files.openstandard(stream, error), nullptr) << stream;
    EXPECT_EQ(error, EBADF) << stream;
  }
}

// The number of a file closed is free again, and the next open takes it:
// the end of the closed file must leave that one open.
TEST(RealHost, FileClosedIsNotClosedAgainAtItsEnd) {
  testing::TempDir temp;
  testing::writefile(temp.file("first"), "1");
  testing::writefile(temp.file("second"), "2");
  int error = 0;
  OwnedFile first = real().files.openfile(host::kAtWorkingDirectory, temp.file("first"), {}, error);
  ASSERT_TRUE(first) << error;
  int number = static_cast<host::RealFile&>(*first).descriptor();
  ASSERT_TRUE(first->close(error)) << error;
  OwnedFile second =
      real().files.openfile(host::kAtWorkingDirectory, temp.file("second"), {}, error);
  ASSERT_TRUE(second) << error;
  ASSERT_EQ(static_cast<host::RealFile&>(*second).descriptor(), number);
  first.reset();
  char byte = 0;
  EXPECT_EQ(second->read(&byte, 1, 0, error), 1) << error;
  EXPECT_EQ(byte, '2');
}

}  // namespace
}  // namespace corvane

// The in-memory file system against the kernel: the same calls on the same
// tree, in a real temporary directory and in memory, give the same error
// numbers and the same answers, so that the unit tests over memory show what
// the real system would do.
#include "support/memoryfs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "host/host.h"
#include "support/files.h"

namespace corvane {
namespace {

using testing::MemoryFileSystem;

// The tree both sides start from, below `root`.
void maketree(MemoryFileSystem& fs, const std::string& root) {
  fs.makedirectory(root);
  fs.makefile(root + "/f.txt", "abc");
  // Mode 0444 is there for the case that opens ro.txt to be written and expects EACCES.
  fs.makefile(root + "/ro.txt", "r", 0444);
  fs.makedirectory(root + "/sub");
  fs.makefile(root + "/sub/g.txt", "g");
  fs.makesymlink(root + "/link", "f.txt");
  // The link's text climbs out of the root and back in by the root's own last name: for "/tree" it
  // is "../tree/sub", so following it exercises ".." on the way to sub.
  fs.makesymlink(root + "/up", "../" + root.substr(root.rfind('/') + 1) + "/sub");
  fs.makesymlink(root + "/dangling", "missing");
  // The two links name each other, so following either one never reaches a file.
  fs.makesymlink(root + "/loop1", "loop2");
  fs.makesymlink(root + "/loop2", "loop1");
}

// The same tree for the kernel's side. The two versions must change together, since the test
// compares what is found in them. The root itself is not made here, so it must already exist.
void maketree(const std::string& root) {
  testing::writefile(root + "/f.txt", "abc");
  // The text is written first and the write permission taken away after it.
  testing::writefile(root + "/ro.txt", "r");
  ::chmod((root + "/ro.txt").c_str(), 0444);
  testing::makedirectory(root + "/sub");
  testing::writefile(root + "/sub/g.txt", "g");
  std::string base = root.substr(root.rfind('/') + 1);
  // Only the first element names its type; the braced ones after it have none of their own and
  // take it from the first.
  for (auto [name, target] : {std::pair<std::string, std::string>{"link", "f.txt"},
                              {"up", "../" + base + "/sub"},
                              {"dangling", "missing"},
                              {"loop1", "loop2"},
                              {"loop2", "loop1"}})
    EXPECT_EQ(::symlink(target.c_str(), (root + "/" + name).c_str()), 0);
}

constexpr host::OpenMode kRead{};
constexpr host::OpenMode kWrite{.access = host::Access::write};
// Creation here is exclusive: the cases below expect EEXIST when the name is already taken.
constexpr host::OpenMode kCreate{.access = host::Access::write, .create = true};
constexpr host::OpenMode kNoFollow{.nofollow = true};

// A call's outcome: 0 when it worked, the error number when it failed. A
// file it opened is closed. The error is read once the call has run.
int outcome(bool worked, const int& error) { return worked ? 0 : error; }

// Takes the file over and closes it, with the close reporting into a variable of its own so that
// the opening's error stands. The error comes by reference because the order in which arguments
// are evaluated is unspecified: by value, the 0 that e held before a failed open could be copied
// and returned as success.
int opened(host::OwnedFile file, const int& error) {
  int ignored = 0;
  bool worked = file != nullptr;
  host::closefile(file, ignored);
  return worked ? 0 : error;
}

// One call, made alike on the real and the in-memory system through their common interface, with
// names relative to the directory given. It returns 0 or an error number.
struct Case {
  const char* what;
  int expected;
  bool asroot;  // whether root gets the same answer (no permission check)
  std::function<int(host::FileSystem&, host::File* directory)> call;
};

// The cases run in this order on one tree, and each must leave it as it found it: the later cases
// and answers() count on the same names. Those expected to succeed only read, or rename a file
// onto itself.
Case cases[] = {
    {"a missing file opened", ENOENT, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       return opened(s.openfile(d, "missing", kRead, e), e);
     }},
    {"a file's name taken for a directory", ENOTDIR, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       return opened(s.openfile(d, "f.txt/x", kRead, e), e);
     }},
    {"a file with a slash after it", ENOTDIR, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       return opened(s.openfile(d, "f.txt/", kRead, e), e);
     }},
    {"a file created that exists", EEXIST, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       return opened(s.openfile(d, "f.txt", kCreate, e), e);
     }},
    {"a file created through a dangling link", EEXIST, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       // An exclusive create does not follow a link in the last place of the path. The link itself
       // counts as an existing name, though its target is missing.
       return opened(s.openfile(d, "dangling", kCreate, e), e);
     }},
    {"a file created in a missing directory", ENOENT, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       return opened(s.openfile(d, "nodir/new", kCreate, e), e);
     }},
    {"a link opened with nofollow", ELOOP, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       return opened(s.openfile(d, "link", kNoFollow, e), e);
     }},
    {"a link followed", 0, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       return opened(s.openfile(d, "link", kRead, e), e);
     }},
    {"a link through .. to a directory", 0, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       // From the root, "up" leads to "../tree/sub" in memory, that is out to the parent, back
       // into the tree and down to sub, where g.txt is found.
       return opened(s.openfile(d, "up/g.txt", kRead, e), e);
     }},
    {"links in a loop", ELOOP, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       return opened(s.openfile(d, "loop1", kRead, e), e);
     }},
    {"a directory opened to be written", EISDIR, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       return opened(s.openfile(d, "sub", kWrite, e), e);
     }},
    {"a read-only file opened to be written", EACCES, false,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       // Root passes the permission check and the open succeeds, which is why this case is marked
       // as not the same for root.
       return opened(s.openfile(d, "ro.txt", kWrite, e), e);
     }},
    {"a file opened as a directory", ENOTDIR, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       return opened(s.opendirectory(d, "f.txt", e), e);
     }},
    {"a dangling link's file asked about", ENOENT, true,
     [](host::FileSystem& s, host::File* d) {
       host::FileInfo info;
       int e = 0;
       // stat follows the link: the entry "dangling" exists, but the error is that of its missing
       // target.
       return outcome(s.stat(d, "dangling", info, e), e);
     }},
    {"a file's link text asked for", EINVAL, true,
     [](host::FileSystem& s, host::File* d) {
       std::string text;
       int e = 0;
       return outcome(s.linktarget(d, "f.txt", text, e), e);
     }},
    {"a directory unlinked", EISDIR, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       // EISDIR is Linux's answer; POSIX names EPERM for this.
       return outcome(s.unlink(d, "sub", e), e);
     }},
    {"a missing file unlinked", ENOENT, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       return outcome(s.unlink(d, "missing", e), e);
     }},
    {"a missing file renamed", ENOENT, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       return outcome(s.rename(d, "missing", "other", e), e);
     }},
    {"a file renamed over a directory", EISDIR, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       return outcome(s.rename(d, "f.txt", "sub", e), e);
     }},
    {"a file renamed onto its own name", 0, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       // Renaming a file onto itself succeeds and does nothing, so f.txt is still there for the
       // cases that follow.
       return outcome(s.rename(d, "f.txt", "f.txt", e), e);
     }},
    {"a second name that exists", EEXIST, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       // Unlike rename, link does not replace a name that exists.
       return outcome(s.link(d, "f.txt", "ro.txt", e), e);
     }},
    {"a second name for a directory", EPERM, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       return outcome(s.link(d, "sub", "sub2", e), e);
     }},
    {"a directory's handle read", EISDIR, true,
     [](host::FileSystem& s, host::File* d) {
       int e = 0;
       // Opening a directory for reading works; it is the read that must fail. Were the open to
       // fail, n would be -1 and its error would be returned instead.
       host::OwnedFile file = s.openfile(d, "sub", kRead, e);
       char byte = 0;
       long n = file ? file->read(&byte, 1, 0, e) : -1;
       int result = n < 0 ? e : 0;
       // Called only to close the file; its result is not used, and the read's error is already
       // kept in result.
       opened(std::move(file), 0);
       return result;
     }},
};

// The answers to the calls that work: the file's size through a link, the
// hard links after a second name, the link's text, a file read from where
// the file stands.
std::string answers(host::FileSystem& s, host::File* d) {
  // A part is added only when its calls worked, so a failure on one side shows as a missing part.
  // On the tree above the whole is "size 3;links 2;text missing;read abc;moved links 2;".
  std::string told;
  host::FileInfo info;
  int e = 0;
  if (s.stat(d, "link", info, e)) told += "size " + std::to_string(info.size) + ";";
  // The second name made here is also the one that is moved into sub further down.
  if (s.link(d, "f.txt", "f2.txt", e) && s.stat(d, "f2.txt", info, e))
    told += "links " + std::to_string(info.links) + ";";
  std::string text;
  if (s.linktarget(d, "dangling", text, e)) told += "text " + text + ";";
  host::OwnedFile file = s.openfile(d, "f.txt", kRead, e);
  // Three bytes of text and a zero after them, so that the array can be appended as a string.
  char bytes[4] = {};
  // Neither read gives an offset, so the second must go on where the first stopped: of "abc" the
  // first takes "ab", and the second asks for two bytes and gets only "c".
  if (file && file->read(bytes, 2, host::kAtPosition, e) == 2 &&
      file->read(bytes + 2, 2, host::kAtPosition, e) == 1)
    told += std::string("read ") + bytes + ";";
  opened(std::move(file), 0);
  host::OwnedFile sub = s.opendirectory(d, "sub", e);
  // The file is moved by a path from the root and then looked up through sub's own handle, opened
  // before the move. It still has two links, since a rename changes a name and not the file.
  if (s.rename(d, "f2.txt", "sub/moved", e) && s.stat(sub.get(), "moved", info, e))
    told += "moved links " + std::to_string(info.links) + ";";
  opened(std::move(sub), 0);
  return told;
}

TEST(MemoryFileSystem, AnswersAsTheKernelDoes) {
  testing::TempDir temp;
  maketree(temp.path());
  MemoryFileSystem fs;
  maketree(fs, "/tree");
  host::FileSystem& real = host::realhost().files;
  int error = 0;
  host::OwnedFile realroot = real.opendirectory(host::kAtWorkingDirectory, temp.path(), error);
  host::OwnedFile memoryroot = fs.opendirectory(host::kAtWorkingDirectory, "/tree", error);
  ASSERT_NE(realroot, nullptr);
  ASSERT_NE(memoryroot, nullptr);
  bool root = ::geteuid() == 0;
  for (const Case& c : cases) {
    // The expected number is checked against the kernel first, and memory is then compared with
    // what the kernel really answered, so a wrong entry in the table shows apart from a wrong
    // model.
    int kernel = c.call(real, realroot.get());
    if (root && !c.asroot) continue;
    EXPECT_EQ(kernel, c.expected) << c.what << ": the kernel";
    EXPECT_EQ(c.call(fs, memoryroot.get()), kernel) << c.what << ": " << std::strerror(kernel);
  }
  // This comes after the cases because it changes both trees: it leaves a second name of f.txt in
  // sub.
  EXPECT_EQ(answers(fs, memoryroot.get()), answers(real, realroot.get()));
  host::closefile(realroot, error);
  // The root's handle is one of those counted, so it must be closed before the count can be 0. A
  // handle that a case or answers() left open in memory would show there.
  host::closefile(memoryroot, error);
  EXPECT_EQ(fs.openhandles(), 0u);
}

// What it served is recorded by path, and a call it has no model for fails
// the test rather than reaching the real system.
TEST(MemoryFileSystem, RecordsWhatItServedAndRefusesWhatItDoesNotModel) {
  MemoryFileSystem fs;
  fs.makedirectory("/d");
  int error = 0;
  host::OwnedFile file = fs.openfile(host::kAtWorkingDirectory, "/d/a", kCreate, error);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->write("xy", 2, 0, error), 2);
  EXPECT_TRUE(file->sync(error));
  EXPECT_TRUE(host::closefile(file, error));
  EXPECT_TRUE(fs.rename(host::kAtWorkingDirectory, "/d/a", "/d/b", error));
  EXPECT_TRUE(fs.unlink(host::kAtWorkingDirectory, "/d/b", error));
  // The order is checked as well as the entries. Making "/d" during the setup leaves no entry, and
  // the mode of the created file is told in octal.
  EXPECT_EQ(fs.calls(),
            (std::vector<std::string>{"create /d/a 644", "write /d/a", "sync /d/a", "close /d/a",
                                      "rename /d/a /d/b", "unlink /d/b"}));
  EXPECT_EQ(fs.calls({"rename", "unlink"}).size(), 2u);
  EXPECT_EQ(fs.mode("/d"), 0755u);
  // The macro wants exactly one failure from the block, with this text in it. The two checks
  // inside must therefore hold, as a failure of theirs would be one too many.
  EXPECT_NONFATAL_FAILURE(
      {
        int e = 0;
        EXPECT_EQ(fs.openstream("/d/x", host::Stream::read, e), nullptr);
        EXPECT_EQ(e, ENOSYS);
      },
      "no model of openstream");
}

}  // namespace
}  // namespace corvane

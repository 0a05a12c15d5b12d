// The test helpers on files: the temporary directory, whole-file reads and
// writes through the host in use, and the names of a directory.
#include "support/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "host/host.h"
#include "host/wholefile.h"

namespace corvane::testing {

namespace fs = std::filesystem;

TempDir::TempDir(std::string_view prefix) {
  // mkdtemp overwrites the six X's in place, which is why it gets the string's own writable
  // buffer; afterwards pattern holds the name of the directory made.
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() { removetree(path_); }

std::string TempDir::file(std::string_view name) const { return path_ + "/" + std::string(name); }

namespace {

[[noreturn]] void failed(const char* what, const std::string& path, int error) {
  throw std::runtime_error(std::string(what) + " " + path + ": " + std::strerror(error));
}

}  // namespace

bool writewholefile(const std::string& path, std::string_view bytes, int& error) {
  host::OwnedFile file = host::realhost().files.openstream(path, host::Stream::write, error);
  if (!file) return false;
  // The close runs only after a complete write, and its result counts as well, since a system may
  // report a failed write only at the close.
  return host::writewholefile(*file, bytes, error) && host::closefile(file, error);
}

void writefile(const std::string& path, std::string_view bytes) {
  int error = 0;
  if (!writewholefile(path, bytes, error)) failed("cannot write", path, error);
}

std::string readfile(const std::string& path) {
  std::string bytes;
  int error = 0;
  if (!host::readwholefile(path, bytes, error)) failed("cannot read", path, error);
  return bytes;
}

// Asks about the name itself without following a symbolic link, so a dangling link exists too; any
// error of lstat, not just a missing name, gives false.
bool fileexists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

void makedirectory(const std::string& path) {
  if (::mkdir(path.c_str(), 0755) != 0) throw std::runtime_error("cannot make directory " + path);
}

std::set<std::string> directorynames(const std::string& path) {
  std::set<std::string> names;
  std::error_code error;
  // A failed open or increment also yields the end iterator, so only the error code tells a broken
  // listing from a finished one.
  for (fs::directory_iterator it(path, error); !error && it != fs::directory_iterator();
       it.increment(error))
    names.insert(it->path().filename().string());
  if (error) failed("cannot list", path, error.value());
  return names;
}

int openfiledescriptors() {
  DIR* directory = ::opendir("/proc/self/fd");
  if (directory == nullptr) return -1;
  int count = 0;
  while (const dirent* entry = ::readdir(directory))
    if (entry->d_name[0] != '.') ++count;
  ::closedir(directory);
  // opendir holds a descriptor that is listed too: with 0, 1 and 2 open, the loop counts four
  // entries and 3 is returned.
  return count - 1;  // the listing's own
}

void removetree(const std::string& path) {
  std::error_code ignored;
  // Tests may leave read-only files and directories behind; make them
  // removable first.
  ::chmod(path.c_str(), 0755);
  // The iterator enters a directory only at the next increment, after the body has changed its
  // mode, so even one that was unreadable can be walked.
  for (auto it = fs::recursive_directory_iterator(path, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // chmod follows symbolic links, so without this test a link could change the mode of a file
    // outside the tree.
    if (!it->is_symlink(ignored)) {
      ::chmod(it->path().c_str(), it->is_directory(ignored) ? 0755 : 0644);
    }
  }
  fs::remove_all(path, ignored);
}

std::string zerorecord() { return std::string(1048, '\0'); }

}  // namespace corvane::testing

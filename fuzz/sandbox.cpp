// Fresh directories for the fuzz targets.
#include "sandbox.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "verdict.h"

namespace corvane::fuzz {

namespace fs = std::filesystem;

namespace {

// One base directory per process, made at first use; every sandbox is a
// directory below it.
const std::string& basedirectory() {
  static const std::string base = [] {
    std::string pattern = (fs::temp_directory_path() / "corvane-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) brokenproperty("mkdtemp", pattern);
    return pattern;
  }();
  return base;
}

// Drive letters other than C: stay unmapped, so no name reaches outside.
void unmapotherdrives() {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (letter == 'C') continue;
    std::string variable = std::string("CORVANE_DRIVE_") + letter;
    unsetenv(variable.c_str());
  }
}

}  // namespace

// Every sandbox has the same name, made afresh and removed each time; the
// same value for CORVANE_DRIVE_C also keeps setenv from allocating anew.
Sandbox::Sandbox() : path_(basedirectory() + "/c") {
  makedirectory(path_);
  unmapotherdrives();
  setenv("CORVANE_DRIVE_C", path_.c_str(), 1);
  if (chdir(path_.c_str()) != 0) brokenproperty("chdir into the sandbox", path_);
}

Sandbox::~Sandbox() {
  if (chdir(basedirectory().c_str()) != 0) brokenproperty("chdir out of the sandbox", path_);
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void Sandbox::enter(std::string_view directory) const {
  std::string target = file(directory);
  if (chdir(target.c_str()) != 0) brokenproperty("chdir", target);
}

std::string outsidefile(std::string_view name) {
  return basedirectory() + "/" + std::string(name);
}

void writefile(const std::string& path, std::string_view bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) brokenproperty("create a sandbox file", path);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) brokenproperty("write a sandbox file", path);
    done += static_cast<size_t>(n);
  }
  close(fd);
}

std::string readfile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) brokenproperty("open a sandbox file", path);
  std::string bytes;
  char buffer[65536];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
  close(fd);
  return bytes;
}

void makedirectory(const std::string& path) {
  if (mkdir(path.c_str(), 0755) != 0) brokenproperty("mkdir", path);
}

int openfiledescriptors() {
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  int count = 0;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(dir);
  return count - 1;  // the directory stream's own descriptor
}

}  // namespace corvane::fuzz

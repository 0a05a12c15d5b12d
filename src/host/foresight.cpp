// The foresight's questions to the kernel: faccessat, statvfs, the file
// flags, /proc's view of other processes, the limits and the umask. The
// directories asked about are the real host's files (their descriptors).
#include "host/foresight.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <linux/fs.h>
#include <sstream>

#include "host/forwarding.h"
#include "host/ownerrights.h"
#include "host/realfile.h"

namespace corvane::host::foresight {

namespace {

// The real descriptor under a directory of the host the dry run stands on:
// a host in front of the real one (the tests' failures) wraps its files.
int realdescriptorat(File* at) { return descriptorat(innermost(at)); }

int accesserror(int directory, const std::string& name, int mode) {
  if (::faccessat(directory, name.c_str(), mode, AT_EACCESS) == 0) return 0;
  return errno;
}

// The file's inode flags (immutable, append-only), read through a read-only
// open, which changes nothing.
int inodeflags(int directory, const std::string& name) {
  int fd = ::openat(directory, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return 0;
  int flags = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = 0;
  ::close(fd);
  return flags;
}

bool isprocess(const char* name) {
  if (*name == '\0') return false;
  for (const char* c = name; *c != '\0'; ++c)
    if (*c < '0' || *c > '9') return false;
  return true;
}

// Calls visit(pid) for every process in /proc.
template <typename Visit>
void eachprocess(const Visit& visit) {
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return;
  while (dirent* entry = ::readdir(proc))
    if (isprocess(entry->d_name)) visit(std::string(entry->d_name));
  ::closedir(proc);
}

bool samefile(const std::string& path, uint64_t device, uint64_t inode) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && static_cast<uint64_t>(st.st_dev) == device &&
         static_cast<uint64_t>(st.st_ino) == inode;
}

// Whether a process runs the file as its program (a write would be ETXTBSY).
bool running(uint64_t device, uint64_t inode) {
  bool found = false;
  eachprocess([&](const std::string& pid) {
    if (!found && samefile("/proc/" + pid + "/exe", device, inode)) found = true;
  });
  return found;
}

// The access mode of an open descriptor of another process, from its fdinfo.
int accessmode(const std::string& pid, const std::string& fd) {
  std::ifstream info("/proc/" + pid + "/fdinfo/" + fd);
  for (std::string line; std::getline(info, line);) {
    if (line.rfind("flags:", 0) != 0) continue;
    return static_cast<int>(std::strtol(line.c_str() + 6, nullptr, 8)) & O_ACCMODE;
  }
  return -1;
}

}  // namespace

int writeerror(File* at, const std::string& name, bool read) {
  int directory = realdescriptorat(at);
  int error = accesserror(directory, name, read ? (R_OK | W_OK) : W_OK);
  if (error != 0) return error;
  struct stat st;
  if (::fstatat(directory, name.c_str(), &st, 0) != 0) return errno;
  if (S_ISREG(st.st_mode)) {
    if (inodeflags(directory, name) & (FS_IMMUTABLE_FL | FS_APPEND_FL)) return EPERM;
    // Only a file that may be executed can be a running program.
    bool executable = (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
    if (executable && running(static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)))
      return ETXTBSY;
  }
  return 0;
}

int readerror(File* at, const std::string& name) {
  return accesserror(realdescriptorat(at), name, R_OK);
}

int createerror(File* at) {
  int directory = realdescriptorat(at);
  int error = accesserror(directory, ".", W_OK | X_OK);
  if (error != 0) return error;
  struct statvfs fs;
  if (::fstatvfs(directory, &fs) == 0 && fs.f_files > 0 && fs.f_favail == 0) return ENOSPC;
  return 0;
}

int removeerror(File* at, uint64_t owner) {
  int directory = realdescriptorat(at);
  int error = accesserror(directory, ".", W_OK | X_OK);
  if (error != 0) return error;
  if (inodeflags(directory, ".") & (FS_IMMUTABLE_FL | FS_APPEND_FL)) return EPERM;
  // In a sticky directory only the entry's owner, the directory's owner and
  // a process that may act as any file's owner may remove or replace it.
  struct stat st;
  if (::fstatat(directory, ".", &st, 0) != 0 || (st.st_mode & S_ISVTX) == 0) return 0;
  uint64_t user = ::geteuid();
  if (user == owner || user == static_cast<uint64_t>(st.st_uid) || actsasowner(owner)) return 0;
  return EPERM;
}

bool fifohasreader(uint64_t device, uint64_t inode) {
  bool found = false;
  eachprocess([&](const std::string& pid) {
    if (found) return;
    std::string fds = "/proc/" + pid + "/fd";
    DIR* dir = ::opendir(fds.c_str());
    if (dir == nullptr) return;
    while (dirent* entry = ::readdir(dir)) {
      if (!isprocess(entry->d_name) || !samefile(fds + "/" + entry->d_name, device, inode))
        continue;
      int mode = accessmode(pid, entry->d_name);
      if (mode == O_RDONLY || mode == O_RDWR) found = true;
    }
    ::closedir(dir);
  });
  return found;
}

bool hascontrollingterminal() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  size_t close = text.rfind(')');  // the command's name may hold blanks
  if (close == std::string::npos) return false;
  std::istringstream fields(text.substr(close + 1));
  std::string state, parent, group, session;
  long terminal = 0;
  fields >> state >> parent >> group >> session >> terminal;
  return terminal != 0;
}

bool flockheld(uint64_t device, uint64_t inode) {
  char wanted[64];
  std::snprintf(wanted, sizeof wanted, "%02x:%02x:%llu", major(static_cast<dev_t>(device)),
                minor(static_cast<dev_t>(device)), static_cast<unsigned long long>(inode));
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    if (line.find("->") != std::string::npos || line.find("FLOCK") == std::string::npos) continue;
    std::istringstream words(line);
    for (std::string word; words >> word;)
      if (word == wanted) return true;
  }
  return false;
}

uint64_t filesizelimit() {
  struct rlimit limit;
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
  return static_cast<uint64_t>(limit.rlim_cur);
}

unsigned creationmode(unsigned created) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Umask:", 0) == 0)
      return created & ~static_cast<unsigned>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  return created & 0755;
}

uint64_t effectiveuser() { return ::geteuid(); }

uint64_t effectivegroup() { return ::getegid(); }

int entrykind(File* at, const std::string& name, bool follow, EntryKind& kind) {
  int directory = realdescriptorat(at);
  struct stat st;
  if (::fstatat(directory, name.c_str(), &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return errno;
  kind = {S_ISLNK(st.st_mode), S_ISFIFO(st.st_mode), S_ISSOCK(st.st_mode)};
  return 0;
}

namespace {

// The devices whose answer is known, by major and minor number.
struct KnownDevice {
  unsigned majornumber, minornumber;
  Device device;
};

constexpr KnownDevice kKnownDevices[] = {
    {1, 3, Device::null},   {1, 5, Device::zero},   {1, 7, Device::full},
    {1, 8, Device::random}, {1, 9, Device::random}, {5, 0, Device::tty},
};

}  // namespace

Device deviceof(File* at, const std::string& name) {
  int directory = realdescriptorat(at);
  struct stat st;
  if (::fstatat(directory, name.c_str(), &st, 0) != 0 || !S_ISCHR(st.st_mode)) return Device::other;
  for (const KnownDevice& known : kKnownDevices)
    if (major(st.st_rdev) == known.majornumber && minor(st.st_rdev) == known.minornumber)
      return known.device;
  return Device::other;
}

}  // namespace corvane::host::foresight

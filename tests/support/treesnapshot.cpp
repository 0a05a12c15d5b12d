// The snapshot of a directory tree, entry by entry, and its paths and
// contents alone.
#include "support/treesnapshot.h"

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include "support/files.h"

namespace corvane::testing {

namespace fs = std::filesystem;

namespace {

TreeEntry entryof(const fs::path& path) {
  struct stat info {};
  // lstat() describes a link itself, so a link whose target is gone is still recorded instead of
  // throwing.
  if (::lstat(path.c_str(), &info) != 0) throw std::runtime_error("cannot stat " + path.string());
  TreeEntry entry;
  // Keeps the permission, set-id and sticky bits; the file type goes into `kind` instead.
  entry.mode = info.st_mode & 07777;
  entry.size = static_cast<uint64_t>(info.st_size);
  // The seconds are widened before the multiplication; 2 s and 5 ns give 2000000005.
  entry.mtimenanoseconds =
      static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  if (S_ISREG(info.st_mode)) {
    entry.kind = 'f';
    entry.contents = readfile(path.string());
  } else if (S_ISDIR(info.st_mode)) {
    entry.kind = 'd';
  } else if (S_ISLNK(info.st_mode)) {
    entry.kind = 'l';
    entry.contents = fs::read_symlink(path).string();
  }
  return entry;
}

}  // namespace

TreeSnapshot snapshottree(const std::string& root) {
  TreeSnapshot tree;
  for (const fs::directory_entry& item : fs::recursive_directory_iterator(root))
    tree[fs::relative(item.path(), root).string()] = entryof(item.path());
  return tree;
}

// Mode, size and time are dropped. The kind letter goes in front so that an empty file ("f")
// differs from a directory ("d"), and a file holding "x" from a link to "x".
std::map<std::string, std::string> treecontents(const TreeSnapshot& tree) {
  std::map<std::string, std::string> contents;
  for (const auto& [path, entry] : tree)
    contents[path] = std::string(1, entry.kind) + entry.contents;
  return contents;
}

}  // namespace corvane::testing

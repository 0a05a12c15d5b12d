// Test helper: what a directory tree holds, entry by entry (kind, mode,
// size, modification time and contents), so a test can show that a run
// wrote, created and deleted nothing, or that two runs left the same files.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace corvane::testing {

struct TreeEntry {
  char kind = '?';  // 'f' file, 'd' directory, 'l' symbolic link, '?' other
  unsigned mode = 0;
  uint64_t size = 0;
  int64_t mtimenanoseconds = 0;
  std::string contents;  // a file's bytes, a link's target

  bool operator==(const TreeEntry&) const = default;
};

// Every entry below the root (not the root itself), by its path relative to
// the root; symbolic links are not followed.
using TreeSnapshot = std::map<std::string, TreeEntry>;
TreeSnapshot snapshottree(const std::string& root);

// The paths and contents alone, for two trees written at different times.
std::map<std::string, std::string> treecontents(const TreeSnapshot& tree);

}  // namespace corvane::testing

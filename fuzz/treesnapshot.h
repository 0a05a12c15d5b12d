// What a directory tree holds, to tell which files a run created, changed or
// deleted. Entries are keyed by their DOS identity: "C:\" and the path below
// the drive's root in upper case, so they compare with what fullpath gives.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace corvane::fuzz {

struct TreeEntry {
  bool directory = false;
  std::string bytes;  // a file's content
};

using TreeSnapshot = std::map<std::string, TreeEntry>;

// Every entry below the root directory, which is C:\.
TreeSnapshot snapshot(const std::string& root);

enum class Change { created, changed, deleted };

struct TreeChange {
  std::string identity;
  Change change;
  const TreeEntry* after = nullptr;  // nullptr when deleted
};

std::vector<TreeChange> changes(const TreeSnapshot& before, const TreeSnapshot& after);

}  // namespace corvane::fuzz

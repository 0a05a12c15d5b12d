// Taking and comparing snapshots of a directory tree.
#include "treesnapshot.h"

#include <filesystem>

#include "sandbox.h"

namespace corvane::fuzz {

namespace fs = std::filesystem;

namespace {

// The relative path "sub/a.txt" becomes "C:\SUB\A.TXT"; only ASCII letters are raised, and other
// bytes pass through as they are.
std::string identity(const fs::path& relative) {
  std::string text = "C:\\";
  for (char c : relative.string()) {
    if (c == '/') c = '\\';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    text += c;
  }
  return text;
}

}  // namespace

TreeSnapshot snapshot(const std::string& root) {
  TreeSnapshot tree;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    TreeEntry& item = tree[identity(fs::relative(entry.path(), root))];
    item.directory = entry.is_directory();
    if (!item.directory) item.bytes = readfile(entry.path().string());
  }
  return tree;
}

// Each after pointer points into the second snapshot's map, so that snapshot must outlive the
// result. Created and changed entries come first, in name order, then the deleted ones.
std::vector<TreeChange> changes(const TreeSnapshot& before, const TreeSnapshot& after) {
  std::vector<TreeChange> found;
  for (const auto& [name, entry] : after) {
    auto old = before.find(name);
    if (old == before.end()) {
      found.push_back({name, Change::created, &entry});
    } else if (old->second.directory != entry.directory || old->second.bytes != entry.bytes) {
      // The kind is compared as well as the bytes, so an empty file replaced by an empty directory
      // of the same name still counts as changed.
      found.push_back({name, Change::changed, &entry});
    }
  }
  for (const auto& [name, entry] : before) {
    if (after.find(name) == after.end()) found.push_back({name, Change::deleted, nullptr});
  }
  return found;
}

}  // namespace corvane::fuzz

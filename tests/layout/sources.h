// The sources of src/ as the layout tests read them: each file with its
// folder and its lines, and the code of a line without its comment and the
// insides of its string literals.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace corvane::layout {

namespace fs = std::filesystem;

inline const fs::path kSources = fs::path(CORVANE_SOURCE_DIR) / "src";

// The first folder below src/ that holds the file ("." for src/ itself).
inline std::string folderof(const fs::path& file) {
  fs::path relative = fs::relative(file.parent_path(), kSources);
  return relative.begin()->string();
}

struct Source {
  fs::path path;
  std::string folder;
  std::vector<std::string> lines;
};

inline std::vector<Source> sources() {
  std::vector<Source> all;
  for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
    std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    Source source{entry.path(), folderof(entry.path()), {}};
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) source.lines.push_back(line);
    all.push_back(std::move(source));
  }
  return all;
}

inline bool iscomment(const std::string& line) {
  size_t first = line.find_first_not_of(' ');
  return first != std::string::npos && line.compare(first, 2, "//") == 0;
}

// The line without what lies inside string literals and after a comment.
inline std::string code(const std::string& line) {
  std::string text;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (!quoted && line.compare(i, 2, "//") == 0) break;
    if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
    if (!quoted) text += line[i];
  }
  return text;
}

}  // namespace corvane::layout

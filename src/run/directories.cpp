// Changing to the -C directories.
#include "run/directories.h"

#include <cerrno>
#include <cstring>

#include "cli/failure.h"
#include "cli/programs.h"
#include "cli/quoting.h"

namespace corvane {

namespace {

bool entered = false;

// The directory joined with the first operands by single blanks, as it was
// before the shell split it, when that names a directory: how many operands
// it takes, 0 for none.
size_t operandsjoined(host::FileSystem& files, const std::string& directory,
                      const std::vector<std::string>& operands, std::string& joined) {
  joined = directory;
  for (size_t taken = 1; taken <= operands.size(); ++taken) {
    joined += " " + operands[taken - 1];
    if (isdirectory(files, joined)) return taken;
  }
  return 0;
}

std::string words(const std::vector<std::string>& operands, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += (i == 0 ? "" : " ") + operands[i];
  return text;
}

std::string refusal(host::FileSystem& files, const std::string& directory, int error,
                    const std::vector<std::string>& operands) {
  std::string text =
      "cannot change to directory " + quoted(directory) + ": " + std::strerror(error);
  std::string joined;
  size_t taken = error == ENOENT ? operandsjoined(files, directory, operands, joined) : 0;
  if (taken == 0) return text;
  return text + "; the rest, " + quoted(words(operands, taken)) +
         ", was taken as the script's name\n" + std::string(kCorvane) +
         ": hint: the shell splits an unquoted name at its blanks: quote the directory, as in "
         "-C " +
         shellword(joined);
}

}  // namespace

void enterdirectories(host::Host& host, const std::vector<std::string>& directories,
                      const std::vector<std::string>& operands) {
  for (const std::string& directory : directories) {
    int error = 0;
    if (!host.surroundings.changedirectory(directory, error))
      throw failure(refusal(host.files, directory, error, operands));
    entered = true;
  }
}

bool directorygiven() { return entered; }

bool isdirectory(host::FileSystem& files, const std::string& path) {
  host::FileInfo info;
  host::EntryInfo entry;
  int error = 0;
  return files.statpath(path, info, entry, error) && info.directory;
}

}  // namespace corvane

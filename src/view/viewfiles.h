// Whole-file input and output of corvane-view, with failures as one-line
// messages in the manner of the system's own tools ("NAME: No such file or
// directory").
#pragma once

#include <string>
#include <string_view>

namespace corvane::view {

// A file that could not be read or written; the message names it.
struct FileError {
  std::string message;
};

// The whole content of a file, or of standard input for "-".
std::string readwhole(const std::string& name);

// Writes the bytes to a file (created or emptied), or to standard output for
// "" or "-". A failure to write every byte is a FileError.
void writewhole(const std::string& name, std::string_view bytes);

// True when both names lead to one existing file (links included).
bool samefile(const std::string& first, const std::string& second);

}  // namespace corvane::view

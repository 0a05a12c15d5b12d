// Reading and writing a whole file in one call, for the programs and tools
// that take a file as one block of bytes rather than through DOS channels.
#pragma once

#include <string>
#include <string_view>

namespace corvane::host {

// The whole content of a file, or of what an open descriptor still holds
// (standard streams are the caller's business: pass descriptor 0 or 1 to the
// descriptor forms). False with the system's error number in `error`: ENOMEM
// when the content does not fit in memory, EISDIR for a directory.
bool readwholefile(const std::string& path, std::string& bytes, int& error);
bool readwholefd(int fd, std::string& bytes, int& error);

// Writes all of `bytes`. A short write is a failure (ENOSPC for a write that
// stops without an error number).
bool writewholefd(int fd, std::string_view bytes, int& error);

}  // namespace corvane::host

// Reading and writing a whole file in one call, for the programs and tools
// that take a file as one block of bytes rather than through DOS channels.
#pragma once

#include <string>
#include <string_view>

#include "host/filesystem.h"

namespace corvane::host {

// The whole content of the file at a Linux path, opened as a stream of
// `files`. False with the system's error number in `error`: ENOMEM when the
// content does not fit in memory, EISDIR for a directory.
bool readwholefile(FileSystem& files, const std::string& path, std::string& bytes, int& error);
// The same through the real host's file system.
bool readwholefile(const std::string& path, std::string& bytes, int& error);
// What an open file still holds, from where it stands (standard streams are
// the caller's business: pass the file of FileSystem::openstandard). False
// with the system's error number, as above.
bool readwholefile(File& file, std::string& bytes, int& error);

// Writes all of `bytes` to the file where it stands. A short write is a
// failure (ENOSPC for a write that stops without an error number).
bool writewholefile(File& file, std::string_view bytes, int& error);

}  // namespace corvane::host

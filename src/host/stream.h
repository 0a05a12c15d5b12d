// Files opened by their Linux path for reading from the start or writing
// from empty, and an anonymous temporary file: for the companion programs,
// which stream a file through the host layer's transfers.
#pragma once

#include <string>

namespace corvane::host {

// A descriptor, or -1 with the system's error number in `error`.
int openforreading(const std::string& path, int& error);
// Created (mode 0666 before the umask) or emptied.
int openforwriting(const std::string& path, int& error);
// A file of its own in $TMPDIR (or /tmp) that no name leads to; it is gone
// once closed.
int opentemporary(int& error);

}  // namespace corvane::host

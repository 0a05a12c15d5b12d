// Files that must not outlive the process: the temporary files of --atomic,
// noted here so that a signal that ends the process removes them too. Only
// async-signal-safe calls are made at the signal.
#pragma once

#include <string>

namespace corvane::host {

// Notes the entry of the directory as a file to remove if a signal ends the
// process; the result is its note, or -1 when none is free (that file then
// stays behind after such a signal, as before).
int noteleftover(int dirfd, const std::string& name);

// The file was renamed into place or removed: nothing to do for it.
void forgetleftover(int note);

// Removes every noted file. Called from a signal handler.
void removeleftovers();

}  // namespace corvane::host

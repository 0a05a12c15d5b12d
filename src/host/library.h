// Shared libraries loaded while the program runs, for work that only some
// runs do: a library the program links is loaded by every run, at the cost
// of its start-up time and memory, used or not.
#pragma once

#include <string>

namespace corvane::host {

// Loads a shared library by its name ("libansilove.so.1"), where the
// dynamic linker looks for libraries, its symbols bound as they are first
// called; the library stays loaded. nullptr with the loader's message in
// `error`.
void* loadlibrary(const std::string& name, std::string& error);

// The address of a symbol of a loaded library; nullptr with the loader's
// message in `error`.
void* librarysymbol(void* library, const char* name, std::string& error);

}  // namespace corvane::host

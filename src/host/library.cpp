// Shared libraries loaded while the program runs, on the real system:
// dlopen and dlsym.
#include <dlfcn.h>

#include "host/realsurroundings.h"

namespace corvane::host {

namespace {

// Loads shared libraries and finds their symbols, turning a null result into the loader's message,
// which dlerror hands out once and then forgets.
std::string loadererror() {
  const char* message = ::dlerror();
  return message != nullptr ? message : "unknown error";
}

}  // namespace

void* RealSurroundings::loadlibrary(const std::string& name, std::string& error) {
  void* library = ::dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) error = loadererror();
  return library;
}

void* RealSurroundings::librarysymbol(void* library, const char* name, std::string& error) {
  ::dlerror();
  void* symbol = ::dlsym(library, name);
  if (symbol == nullptr) error = loadererror();
  return symbol;
}

}  // namespace corvane::host

// An environment variable or the working directory changed for one test
// and put back at its end.
#include "support/environment.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <stdexcept>

namespace corvane::testing {

namespace {

void setvariable(const std::string& name, const std::optional<std::string>& value) {
  if (value) ::setenv(name.c_str(), value->c_str(), 1);
  else ::unsetenv(name.c_str());
}

}  // namespace

ScopedVariable::ScopedVariable(std::string name, std::optional<std::string> value)
    : name_(std::move(name)) {
  // Copied into a string before the change, since setenv may invalidate getenv's pointer; with no
  // old value saved_ stays empty and the destructor removes the variable.
  if (const char* old = std::getenv(name_.c_str())) saved_ = old;
  setvariable(name_, value);
}

ScopedVariable::ScopedVariable(ScopedVariable&& other) noexcept
    : name_(std::move(other.name_)), saved_(std::move(other.saved_)) {
  // Only the new object restores; this one's name has been moved out.
  other.active_ = false;
}

ScopedVariable::~ScopedVariable() {
  if (active_) setvariable(name_, saved_);
}

ScopedDirectory::ScopedDirectory(const std::string& path) {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) == nullptr) throw std::runtime_error("getcwd failed");
  saved_ = buffer;
  // Comes after the save; if it throws, the directory is unchanged and no destructor runs.
  change(path);
}

ScopedDirectory::~ScopedDirectory() {
  if (::chdir(saved_.c_str()) != 0) std::abort();  // the other tests would run in the wrong place
}

void ScopedDirectory::change(const std::string& path) {
  if (::chdir(path.c_str()) != 0) throw std::runtime_error("cannot enter " + path);
}

}  // namespace corvane::testing

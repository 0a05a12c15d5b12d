// Test helpers that change the process's surroundings for one test and put
// them back: an environment variable, the working directory.
#pragma once

#include <optional>
#include <string>

namespace corvane::testing {

// Sets (or, with no value, removes) an environment variable; the old value
// comes back when it goes.
class ScopedVariable {
 public:
  ScopedVariable(std::string name, std::optional<std::string> value);
  ~ScopedVariable();
  ScopedVariable(ScopedVariable&& other) noexcept;
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ScopedVariable& operator=(ScopedVariable&&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
  bool active_ = true;
};

// Changes the working directory; the old one comes back when it goes.
class ScopedDirectory {
 public:
  explicit ScopedDirectory(const std::string& path);
  ~ScopedDirectory();
  ScopedDirectory(const ScopedDirectory&) = delete;
  ScopedDirectory& operator=(const ScopedDirectory&) = delete;

  // Moves to another directory; the one found at construction still comes back.
  void change(const std::string& path);

 private:
  std::string saved_;
};

}  // namespace corvane::testing

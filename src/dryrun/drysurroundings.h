// The dry host's surroundings: the real ones, read. The working directory
// changes only where the run's -C would change it, before any file is
// written; the process is the checking one, so its start, signals and
// memory reserve are the real ones.
#pragma once

#include <cstdint>
#include <string>

#include "dryrun/overlay.h"

namespace corvane::dryrun {

class DrySurroundings final : public host::Surroundings {
 public:
  explicit DrySurroundings(Overlay& overlay) : overlay_(overlay) {}

  std::string currentdirectory() override;
  bool changedirectory(const std::string& path, int& error) override;
  const char* environment(const char* name) override;
  int64_t clockseconds() override;
  host::Date localdate(int64_t seconds) override;
  host::Date utcdate(int64_t seconds) override;
  long processid() override;
  void* loadlibrary(const std::string& name, std::string& error) override;
  void* librarysymbol(void* library, const char* name, std::string& error) override;
  void prepareprocess() override;
  void preparesignals() override;
  void releasereserve() override;
  void holdsignals(bool hold) override;
  bool signalheld() override;

 private:
  host::Surroundings& real() { return overlay_.real().surroundings; }

  Overlay& overlay_;
};

}  // namespace corvane::dryrun

// The real system's surroundings of the process: its working directory,
// environment, clock, shared libraries, signals and memory reserve.
#pragma once

#include "host/surroundings.h"

namespace corvane::host {

class RealSurroundings final : public Surroundings {
 public:
  // Each call does what its declaration in Surroundings says. The directory,
  // environment, clock and number: realsurroundings.cpp; shared libraries:
  // library.cpp; the start: process.cpp; the signals: terminal.cpp; the
  // memory reserve: memoryreserve.cpp.
  std::string currentdirectory() override;
  bool changedirectory(const std::string& path, int& error) override;
  const char* environment(const char* name) override;
  int64_t clockseconds() override;
  Date localdate(int64_t seconds) override;
  Date utcdate(int64_t seconds) override;
  long processid() override;

  void* loadlibrary(const std::string& name, std::string& error) override;
  void* librarysymbol(void* library, const char* name, std::string& error) override;

  void prepareprocess() override;
  void preparesignals() override;
  void releasereserve() override;
  void holdsignals(bool hold) override;
  bool signalheld() override;
};

}  // namespace corvane::host

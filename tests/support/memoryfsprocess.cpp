// The in-memory file system's surroundings, console and process: a working
// directory, an environment and a clock of its own, no terminal, the console
// and standard error kept, signals held and one sent when the test asks.
// The rest has no model and fails the test.
#include <cerrno>
#include <chrono>

#include "support/memoryfs.h"

namespace corvane::testing {

namespace {

// Every clock reading: 2026-01-01 00:00:00 UTC, the zone of the machine.
constexpr int64_t kClockSeconds = 1767225600;

}  // namespace

std::string MemoryFileSystem::currentdirectory() { return workingdirectory_; }

bool MemoryFileSystem::changedirectory(const std::string& path, int& error) {
  Place place;
  if (!lookup(host::kAtWorkingDirectory, path, true, place, error)) return false;
  if (place.inode == 0) error = ENOENT;
  else if (node(place.inode)->kind != Kind::directory) error = ENOTDIR;
  if (place.inode == 0 || node(place.inode)->kind != Kind::directory) return false;
  workingdirectory_ = directorypath(place.inode);
  return true;
}

std::string MemoryFileSystem::realpath(const std::string& path, int& error) {
  Place place;
  if (!lookup(host::kAtWorkingDirectory, path, true, place, error)) return "";
  if (place.inode == 0) {
    error = ENOENT;
    return "";
  }
  if (node(place.inode)->kind == Kind::directory) return directorypath(place.inode);
  return pathat(place);
}

const char* MemoryFileSystem::environment(const char* name) {
  auto it = environment_.find(name);
  return it == environment_.end() ? nullptr : it->second.c_str();
}

int64_t MemoryFileSystem::clockseconds() { return kClockSeconds; }

host::Date MemoryFileSystem::localdate(int64_t seconds) { return utcdate(seconds); }

host::Date MemoryFileSystem::utcdate(int64_t seconds) {
  std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(
      std::chrono::sys_seconds(std::chrono::seconds(seconds)));
  std::chrono::year_month_day date(day);
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

void* MemoryFileSystem::loadlibrary(const std::string&, std::string& error) {
  unmodelled("loadlibrary");
  error = "no libraries in memory";
  return nullptr;
}

void* MemoryFileSystem::librarysymbol(void*, const char*, std::string& error) {
  unmodelled("librarysymbol");
  error = "no libraries in memory";
  return nullptr;
}

bool MemoryFileSystem::isterminal(int) { return false; }  // no terminal anywhere

void MemoryFileSystem::setcolourinforce(bool) { unmodelled("setcolourinforce"); }

bool MemoryFileSystem::colourinforce() { return false; }  // no terminal, no colour

void MemoryFileSystem::pause(int) { unmodelled("pause"); }

void MemoryFileSystem::readkey() { unmodelled("readkey"); }

void MemoryFileSystem::prepareprocess() { unmodelled("prepareprocess"); }

void MemoryFileSystem::preparesignals() { unmodelled("preparesignals"); }

void MemoryFileSystem::releasereserve() { unmodelled("releasereserve"); }

// A signal that came while they were held arrives, and ends the process,
// when they are let through.
void MemoryFileSystem::holdsignals(bool hold) {
  record("hold", hold ? "on" : "off");
  bool arrives = !hold && held_ && signalcoming_;
  held_ = hold;
  if (!arrives) return;
  record("signal", "delivered");
  signalcoming_ = false;
  if (signalends_) throw EndedBySignal{};
}

}  // namespace corvane::testing

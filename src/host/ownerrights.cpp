// The capability to act as any file's owner, read from /proc/self/status,
// and the users the process's namespace maps, from /proc/self/uid_map.
#include "host/ownerrights.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace corvane::host {

namespace {

constexpr int kCapFowner = 3;

bool hasfowner() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("CapEff:", 0) != 0) continue;
    unsigned long long set = std::strtoull(line.c_str() + 7, nullptr, 16);
    return ((set >> kCapFowner) & 1) != 0;
  }
  return ::geteuid() == 0;
}

// Each line of the map: the first user inside, the first outside, the count.
bool mapped(uint64_t user) {
  std::ifstream map("/proc/self/uid_map");
  if (!map) return true;
  uint64_t inside = 0, outside = 0, count = 0;
  while (map >> inside >> outside >> count)
    if (user >= inside && user - inside < count) return true;
  return false;
}

}  // namespace

bool actsasowner(uint64_t user) { return hasfowner() && mapped(user); }

}  // namespace corvane::host

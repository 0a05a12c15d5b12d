// corvane-boardgen: a board family's user file of COUNT plausible users for
// the benchmark, written under the family's own name into DIRECTORY (with
// ProBoard's USERSPB.BBS for remoteaccess), by the tests' writer of the
// families' layouts, a thousand users at a time.
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "readcount.h"
#include "support/boardfiles.h"

namespace {

using corvane::testing::BoardUser;
using Writer = std::function<std::string(const std::vector<BoardUser>&)>;

struct FamilyFile {
  std::string name;
  Writer writer;
  size_t unused = 0;  // bytes before user 1 that each batch repeats
};

const std::map<std::string, std::vector<FamilyFile>> kFamilies = {
    {"wwiv", {{"user.lst", corvane::testing::wwivfile, 1024}}},
    {"synchronet", {{"user/user.tab", corvane::testing::synchronetfile, 0}}},
    {"remoteaccess",
     {{"USERS.BBS", corvane::testing::remoteaccessfile, 0},
      {"USERSPB.BBS", corvane::testing::proboardfile, 0}}},
    {"renegade", {{"USERS.DAT", corvane::testing::renegadefile, 562}}},
    {"mystic", {{"users.dat", corvane::testing::mysticfile, 0}}},
};

constexpr const char* kStates[] = {"VA", "TX", "CA", "NY", "ON", "WA", "Rome", "OH"};

BoardUser plausible(uint64_t number) {
  BoardUser user;
  user.name = "User " + std::to_string(number);
  user.state = kStates[number % 8];
  user.location = "Springfield, " + user.state;
  user.birthyear = 1950 + static_cast<int>(number % 50);
  user.birthmonth = 1 + static_cast<int>(number % 12);
  user.birthday = 1 + static_cast<int>(number % 28);
  user.level = static_cast<int64_t>(number % 7 == 0 ? 0 : 10 * (number % 10));
  user.deleted = number % 13 == 0;
  user.minutes = static_cast<double>(number % 5000);
  user.terminal = {.ansi = number % 3 != 0, .colour = number % 2 == 0};
  user.credits = static_cast<int64_t>(number % 1000);
  return user;
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t count = 0;
  auto family = argc == 4 ? kFamilies.find(argv[1]) : kFamilies.end();
  if (family == kFamilies.end() || !readcount(argv[2], count)) {
    std::fputs("Usage: corvane-boardgen FAMILY COUNT DIRECTORY\n", stderr);
    return 2;
  }
  const std::string directory = argv[3];
  for (const FamilyFile& file : family->second) {
    std::ofstream out(directory + "/" + file.name, std::ios::binary | std::ios::trunc);
    for (uint64_t first = 1; first <= count; first += 1000) {
      std::vector<BoardUser> users;
      for (uint64_t n = first; n < first + 1000 && n <= count; ++n) users.push_back(plausible(n));
      std::string bytes = file.writer(users);
      out << (first == 1 ? bytes : bytes.substr(file.unused));
    }
    if (count == 0) out << file.writer({});
    if (!out) {
      std::perror(file.name.c_str());
      return 1;
    }
  }
  return 0;
}

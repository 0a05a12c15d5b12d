// Choosing the board family from the command line or the environment.
#include "run/boardchoice.h"

#include <string>

#include "cli/failure.h"
#include "cli/quoting.h"
#include "users/families.h"

namespace corvane {

namespace {

// VBBS is put in by hand at the front because a run stands for it with nullptr, not with a Family.
std::string familylist() {
  std::string list(kVbbsBoard);
  for (const Family* family : families()) list += ", " + std::string(family->name);
  return list;
}

}  // namespace

const Family* boardchoice(std::string_view given, host::Surroundings& surroundings) {
  std::string name(given);
  std::string from = "--board";
  // An empty --board falls back on the environment, and an empty variable counts as unset.
  if (name.empty()) {
    const char* variable = surroundings.environment(kBoardVariable);
    if (variable == nullptr || *variable == '\0') return nullptr;
    name = variable;
    from = kBoardVariable;
  }
  // Tested before the lookup, where nullptr means an unknown name instead of VBBS.
  if (name == kVbbsBoard) return nullptr;
  if (const Family* family = findfamily(name)) return family;
  throw usageerror(from + " names no board family " + quoted(name) + " (one of " + familylist() +
                   ")");
}

}  // namespace corvane

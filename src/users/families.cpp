// The table of the board families.
#include "users/families.h"

namespace corvane {

namespace {

constexpr const Family* kFamilies[] = {&kWwiv, &kSynchronet, &kRemoteAccess, &kRenegade, &kMystic};

}  // namespace

std::span<const Family* const> families() { return kFamilies; }

const Family* findfamily(std::string_view name) {
  for (const Family* family : kFamilies)
    if (family->name == name) return family;
  return nullptr;
}

}  // namespace corvane

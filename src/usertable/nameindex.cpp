// Finding a family's index of names beside its user file.
#include "nameindex.h"

#include <string_view>

#include "cli/quoting.h"
#include "familyrecords.h"

namespace corvane::usertable {

namespace {

struct NameIndex {
  std::string_view family;
  std::string_view filename;
};

constexpr NameIndex kNameIndexes[] = {
    {"remoteaccess", "USERSIDX.BBS"},
    {"synchronet", "name.dat"},
    {"renegade", "USERS.IDX"},
};

}  // namespace

std::string staleindexwarning(host::FileSystem& files, const Family& family,
                              const std::string& path) {
  for (const NameIndex& index : kNameIndexes) {
    if (index.family != family.name) continue;
    const std::string found = filebeside(files, path, index.filename);
    if (found.empty()) return "";
    return "warning: users were added or renamed in " + shown(path) + ", and " + shown(found) +
           ", the board's index of their names, is not rewritten: have the board rebuild it "
           "before a caller logs on";
  }
  return "";
}

}  // namespace corvane::usertable

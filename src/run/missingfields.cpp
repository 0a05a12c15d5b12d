// The warning of a command whose field the family does not keep.
#include "run/missingfields.h"

#include <string>

#include "run/currentstep.h"
#include "run/warnings.h"
#include "users/userfile.h"

namespace corvane {

namespace {

// The operator's words for each field of the user record.
constexpr const char* kFieldWords[kUserFieldCount] = {
    "name",           "state",          "birth date",    "birth date",
    "security level", "minutes online", "terminal type", "credits",
};

std::string missingtext(const Command& command, UserFieldIndex field) {
  const Family& family = *boardfamily();
  std::string text = std::string(command.keyword) + ": a " + std::string(family.name) +
                     " board's " + std::string(family.filename) + " keeps no " + kFieldWords[field];
  // The field is asked for again as though the companion file were present. A yes here means that
  // only its absence loses the field, so the warning names the file that would bring it back.
  if (keepsfield(family, field, true))
    text += " without " + std::string(family.companion.filename) + " beside it";
  return text + " (" + kUserFields[field].name + "), so the line writes nothing";
}

}  // namespace

// Fields are tried in index order and the first one lacking ends the search, so a command that
// lacks two gets one warning. A command whose mask is 0 passes without a lookup.
bool fieldskept(host::Host& host, const Command& command) {
  for (int field = 0; field < kUserFieldCount; ++field) {
    UserFieldIndex index = static_cast<UserFieldIndex>(field);
    if ((command.files.userfields & fieldbit(index)) == 0 || keepsfield(index)) continue;
    warn(host, activity().line, WarningName::notkept, missingtext(command, index));
    return false;
  }
  return true;
}

}  // namespace corvane

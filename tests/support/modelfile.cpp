// Test helper: model records written as a userfile.dat.
#include "support/modelfile.h"

#include <utility>

#include "users/userrecord.h"

namespace corvane::testing {

// Serialises each model into one fixed-length record and joins the records in the vector's order
// with nothing between them, so the model at index 2 starts at byte 2 * kUserRecordLength. No
// models give an empty string.
std::string modelfile(const std::vector<Model>& models) {
  std::string file;
  for (const Model& m : models) {
    // Built anew for each model, so no value carries over from the model before.
    UserRecord record;
    record.settext(kUserFields[kNameField], m.name);
    record.settext(kUserFields[kStateField], m.state);
    record.setinteger(kUserFields[kBirthMonthField], m.month);
    record.setinteger(kUserFields[kBirthDayField], m.day);
    record.setinteger(kUserFields[kSecLevelField], m.level);
    record.setinteger(kUserFields[kTimeOnlineField], m.minutes);
    record.setinteger(kUserFields[kVideoModeField], m.video);
    record.setinteger(kUserFields[kCreditsField], m.credits);
    // The explicit length keeps zero bytes, where a plain C string append would stop at the first.
    file.append(reinterpret_cast<const char*>(record.bytes), kUserRecordLength);
  }
  return file;
}

std::string familycodes(const std::string& family) {
  const std::pair<std::string, std::string> kCodes[] = {{"wwiv", "heart"},
                                                        {"synchronet", "ctrl-a"},
                                                        {"remoteaccess", "avatar"},
                                                        {"renegade", "pipe"},
                                                        {"mystic", "pipe"}};
  for (const auto& [name, codes] : kCodes)
    if (name == family) return codes;
  // Names match exactly, case included, so "WWIV" also ends up here.
  return "vbbs";
}

}  // namespace corvane::testing

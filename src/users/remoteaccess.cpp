// RemoteAccess 2.x (and ProBoard 2.x, EleBBS): USERS.BBS, 1016-byte records
// of Pascal strings, user k at (k - 1) x 1016. ProBoard's USERSPB.BBS
// beside it (711 bytes a user, by the same number) adds the state and the
// total minutes; without it the minutes are not kept. Credits are not kept
// (Credit is netmail credit in cents).
#include "users/families.h"

namespace corvane {

namespace {

constexpr Decoder kAttribute{434, 0, Encoding::kU8};
constexpr Decoder kAttribute2{435, 0, Encoding::kU8};

constexpr FlagTest kRemoved[] = {{kAttribute, 0x01}};  // deleted

// ANSI (no colour flag exists), else AVT/0; USERSPB's flags are not used.
constexpr VideoRow kVideo[] = {{kAttribute, 0x08, 2}, {kAttribute2, 0x02, 2}};

}  // namespace

extern const Family kRemoteAccess = {
    .name = "remoteaccess",
    .filename = "USERS.BBS",
    .recordlength = 1016,
    .firstrecord = 0,
    .form = RecordForm::kBinary,
    .companion = {"USERSPB.BBS", 711},
    .fields =
        {
            .name = {0, 35, Encoding::kPascal},  // Handle (266) is a message alias
            .state = {62, 26, Encoding::kCText, Rule::kLettersState, Source::kCompanion},
            .statefallback = {36, 25, Encoding::kPascal, Rule::kLocationState},
            .birth = {896, 8, Encoding::kPascal, Rule::kMmDdYy},
            .nobirth = {},
            .level = {450, 0, Encoding::kU16},
            .levelzero = kRemoved,
            .minutes = {301, 0, Encoding::kU32, Rule::kAsIs, Source::kCompanion},
            .video = kVideo,
            .credits = {},
            .debit = {},
        },
    .codes = "avatar",
};

}  // namespace corvane

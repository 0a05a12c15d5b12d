// Renegade 1.20 to 1.25: USERS.DAT, 562-byte records of Pascal strings,
// user k at k x 562 (record 0 is the new users' template). The birth date
// is a Unix time; the credits are the account balance, credit less debit.
#include "users/families.h"

namespace corvane {

namespace {

// No date, the new user's template date and the "ask again" date.
constexpr int64_t kNoBirth[] = {0, 1, -2145916799, -1869054590};

constexpr FlagTest kRemoved[] = {{{560, 0, Encoding::kU8}, 0x02}};  // deleted; locked out keeps it

constexpr Decoder kFlags{558, 0, Encoding::kU16};  // the AC set's bytes 558 and 559
constexpr VideoRow kVideo[] = {
    {{561, 0, Encoding::kU8}, 0x01, 3},  // RIP
    {kFlags, 0x0180, 2},                 // ANSI with Color
    {kFlags, 0x0080, 1},                 // ANSI
    {kFlags, 0x0010, 2},                 // Avatar
    {kFlags, 0x0004, 1},                 // VT100
};

}  // namespace

extern const Family kRenegade = {
    .name = "renegade",
    .filename = "USERS.DAT",
    .recordlength = 562,
    .firstrecord = 1,
    .form = RecordForm::kBinary,
    .companion = {},
    .fields =
        {
            .name = {0, 36, Encoding::kPascal},
            .state = {105, 30, Encoding::kPascal, Rule::kLocationState},  // CityState
            .statefallback = {},
            .birth = {418, 0, Encoding::kI32, Rule::kUnixDate},
            .nobirth = kNoBirth,
            .level = {406, 0, Encoding::kU8},
            .levelzero = kRemoved,
            .minutes = {430, 0, Encoding::kI32},  // TTimeOn
            .video = kVideo,
            .credits = {470, 0, Encoding::kI32},  // lCredit
            .debit = {474, 0, Encoding::kI32},
        },
    .codes = "pipe",
};

}  // namespace corvane

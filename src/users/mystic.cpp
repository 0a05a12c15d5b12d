// Mystic 1.12: users.dat, 1536-byte records of Pascal strings whose bytes
// after the length are not cleared, user k at (k - 1) x 1536. The birth
// date is a Julian Day Number. Mystic keeps no total minutes (TimeLeft is
// today's), no terminal type (detected at each call) and no credits.
#include "users/families.h"

namespace corvane {

namespace {

constexpr FlagTest kRemoved[] = {{{4, 0, Encoding::kU32}, 0x04}};  // deleted; locked out keeps it

}  // namespace

extern const Family kMystic = {
    .name = "mystic",
    .filename = "users.dat",
    .recordlength = 1536,
    .firstrecord = 0,
    .form = RecordForm::kBinary,
    .companion = {},
    .fields =
        {
            .name = {109, 30, Encoding::kPascal},                         // Handle
            .state = {202, 25, Encoding::kPascal, Rule::kLocationState},  // City
            .statefallback = {},
            .birth = {270, 0, Encoding::kI32, Rule::kJulianDay},
            .nobirth = {},
            .level = {1006, 0, Encoding::kI16},
            .levelzero = kRemoved,
            .minutes = {},
            .video = {},
            .credits = {},
            .debit = {},
        },
    .codes = "pipe",
};

}  // namespace corvane

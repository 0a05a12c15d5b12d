// WWIV 5.x: data/user.lst, 1024-byte records, user k at k x 1024 (record 0
// is not a user). The state is a field of its own; credits are not kept
// (gold is game money).
#include "users/families.h"

namespace corvane {

namespace {

constexpr FlagTest kRemoved[] = {{{576, 0, Encoding::kU8}, 0x03}};  // deleted 1, inactive 2

// sysstatus: ANSI 0x01, colour 0x02; colour without ANSI is plain text.
constexpr Decoder kSysStatus{800, 0, Encoding::kU32};
constexpr VideoRow kVideo[] = {{kSysStatus, 0x03, 2}, {kSysStatus, 0x01, 1}};

}  // namespace

extern const Family kWwiv = {
    .name = "wwiv",
    .filename = "user.lst",
    .recordlength = 1024,
    .firstrecord = 1,
    .form = RecordForm::kBinary,
    .companion = {},
    .fields =
        {
            .name = {0, 31, Encoding::kCText},
            .state = {147, 3, Encoding::kCText},
            .statefallback = {},
            .birth = {630, 0, Encoding::kU16, Rule::kMonthDayBytes},  // year at 632 not used
            .nobirth = {},
            .level = {584, 0, Encoding::kU8},
            .levelzero = kRemoved,
            .minutes = {876, 0, Encoding::kF32, Rule::kSecondsToMinutes},
            .video = kVideo,
            .credits = {},
            .debit = {},
        },
    .codes = "heart",
};

}  // namespace corvane

// Synchronet 3.20 and later: data/user/user.tab, one 1000-byte line per
// user (user k at (k - 1) x 1000): TAB-separated fields, TAB padding, an LF
// last. Each decoder's offset is a field's number; numbers are decimal, the
// MISC flags hexadecimal. The state comes from LOCATION ("City, ST").
#include "users/families.h"

namespace corvane {

namespace {

constexpr Decoder kMisc{16, 0, Encoding::kHex};

constexpr FlagTest kRemoved[] = {{kMisc, 0x41}};  // DELETED 0x1, INACTIVE 0x40

// RIP 0x8; ANSI 0x2 with COLOR 0x4; ANSI alone. The other bits are ignored.
constexpr VideoRow kVideo[] = {{kMisc, 0x8, 3}, {kMisc, 0x6, 2}, {kMisc, 0x2, 1}};

}  // namespace

extern const Family kSynchronet = {
    .name = "synchronet",
    .filename = "user\\user.tab",
    .recordlength = 1000,
    .firstrecord = 0,
    .form = RecordForm::kTabLine,
    .companion = {},
    .fields =
        {
            .name = {1, 0, Encoding::kText},  // ALIAS
            .state = {9, 0, Encoding::kText, Rule::kLocationState},
            .statefallback = {},
            .birth = {12, 0, Encoding::kText, Rule::kCcyymmdd},
            .nobirth = {},
            .level = {49, 0, Encoding::kDecimal},
            .levelzero = kRemoved,
            .minutes = {34, 0, Encoding::kDecimal},  // TIMEON
            .video = kVideo,
            .credits = {56, 0, Encoding::kDecimal},  // CDT; FREECDT is not added
            .debit = {},
        },
    .codes = "ctrl-a",
};

}  // namespace corvane

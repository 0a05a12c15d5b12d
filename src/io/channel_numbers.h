// The fixed channel numbers of the run: each open file is named by one.
#pragma once

namespace corvane {

constexpr int kScriptChannel = 1;
constexpr int kBulletinChannel = 2;
constexpr int kListingChannel = 3;
constexpr int kScratchChannel = 4;
constexpr int kUserFileChannel = 9;
constexpr int kCompanionChannel = 10;  // a board family's second user file
constexpr int kMailListChannel = 11;

}  // namespace corvane

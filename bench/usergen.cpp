// corvane-usergen: writes a user file of any number of plausible users for
// the benchmark. The users come from a fixed pseudo-random sequence, so the
// same count always gives the same file; records are written as they are
// made, so a file of a million users needs no more memory than one of ten.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "users/userrecord.h"
#include "readcount.h"

namespace corvane::usergen {

namespace {

constexpr const char* kUsage =
    "Usage: corvane-usergen [--all-states] COUNT USERFILE\n"
    "\n"
    "Writes USERFILE with COUNT user records of 1048 bytes. The users are made\n"
    "up from a fixed sequence: the same COUNT always writes the same file.\n"
    "With --all-states the state fields run through every distinct state code\n"
    "in turn (the empty code, the 58 one-byte and the 3,364 two-byte codes\n"
    "over the bytes 65-122), the worst case for the state census.\n";

constexpr const char* kFirstNames[] = {
    "Dana", "Marcus", "Rosa", "Kevin", "Priya", "Jenny", "Bill", "Lisa", "Tom", "Angela",
    "Hank", "Sue", "Rick", "Carla", "Greg", "Wanda", "Phil", "Zeke", "Nora", "Walt"};
constexpr const char* kLastNames[] = {
    "Whitaker", "Bell", "Delgado", "O'Hara", "Raman", "Tran", "Kowalski", "Marchetti",
    "Eriksen", "Brooks", "Pelletier", "Park", "Dawson", "Nunes", "Halvorsen", "Amato"};
// Mostly the states of a North-American board, with the odd field that a
// real user file holds: lower case, a leading blank, digits, nothing.
constexpr const char* kStates[] = {
    "ME", "NH", "VT", "MA", "RI", "CT", "NY", "NJ", "PA", "OH", "MI", "IN", "IL", "WI",
    "MN", "IA", "MO", "ND", "SD", "NE", "KS", "DE", "MD", "VA", "WV", "NC", "SC", "GA",
    "FL", "KY", "TN", "AL", "MS", "AR", "LA", "OK", "TX", "MT", "ID", "WY", "CO", "NM",
    "AZ", "UT", "NV", "CA", "OR", "WA", "AK", "HI", "ON", "QC", "BC", "ny", " NY", "123",
    ""};
constexpr int kSecLevels[] = {0, 10, 20, 20, 50, 50, 50, 80, 100, 255};
constexpr int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr int kFirstCodeByte = 65;
constexpr int kCodeBytes = 58;  // 65 to 122
constexpr int kDistinctCodes = 1 + kCodeBytes + kCodeBytes * kCodeBytes;

template <typename T, size_t N>
constexpr size_t countof(const T (&)[N]) { return N; }

// A small fixed pseudo-random sequence (xorshift64*).
class Sequence {
 public:
  uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 2685821657736338717ULL;
  }
  int below(size_t bound) { return static_cast<int>((next() >> 32) % bound); }

 private:
  uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

// State code number index (0 to 3,422) as a field: the empty code, then the
// one-byte codes, then the two-byte codes.
std::string statecode(int index) {
  if (index == 0) return "";
  if (index <= kCodeBytes) return std::string(1, static_cast<char>(kFirstCodeByte + index - 1));
  int pair = index - 1 - kCodeBytes;
  std::string code;
  code += static_cast<char>(kFirstCodeByte + pair / kCodeBytes);
  code += static_cast<char>(kFirstCodeByte + pair % kCodeBytes);
  return code;
}

void makeuser(Sequence& random, uint64_t index, bool allstates, UserRecord& record) {
  std::memset(record.bytes, 0, sizeof record.bytes);
  std::string name = std::string(kFirstNames[random.below(countof(kFirstNames))]) + " " +
                     kLastNames[random.below(countof(kLastNames))];
  record.settext(kUserFields[kNameField], name);
  std::string state = allstates ? statecode(static_cast<int>(index % kDistinctCodes))
                                : kStates[random.below(countof(kStates))];
  record.settext(kUserFields[kStateField], state);
  int month = 1 + random.below(12);
  record.setinteger(kUserFields[kBirthMonthField], month);
  record.setinteger(kUserFields[kBirthDayField], 1 + random.below(kDaysInMonth[month - 1]));
  record.setinteger(kUserFields[kSecLevelField], kSecLevels[random.below(countof(kSecLevels))]);
  record.setinteger(kUserFields[kTimeOnlineField], random.below(60000));
  // One user in a hundred has a terminal type that no count takes.
  record.setinteger(kUserFields[kVideoModeField], random.below(100) == 0 ? 4 : random.below(4));
  record.setinteger(kUserFields[kCreditsField], random.below(5050) - 50);
}

int fail(const std::string& message) {
  std::fprintf(stderr, "corvane-usergen: %s\n", message.c_str());
  return 1;
}

}  // namespace

int run(int argc, char** argv) {
  int first = 1;
  bool allstates = argc > 1 && std::strcmp(argv[1], "--all-states") == 0;
  if (allstates) ++first;
  uint64_t count = 0;
  if (argc - first != 2 || !readcount(argv[first], count)) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  const char* path = argv[first + 1];
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return fail(std::string("cannot write ") + path + ": " + std::strerror(errno));
  Sequence random;
  UserRecord record;
  bool written = true;
  for (uint64_t index = 0; written && index < count; ++index) {
    makeuser(random, index, allstates, record);
    written = std::fwrite(record.bytes, kUserRecordLength, 1, out) == 1;
  }
  if (std::fclose(out) != 0 || !written)
    return fail(std::string("cannot write ") + path + ": " + std::strerror(errno));
  return 0;
}

}  // namespace corvane::usergen

int main(int argc, char** argv) { return corvane::usergen::run(argc, argv); }

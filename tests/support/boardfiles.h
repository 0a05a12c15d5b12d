// Test helper: other board families' user files written from their published
// layouts, field by field, for the tests of corvane --board. Written apart
// from the program's reader, so that each checks the other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::testing {

// A terminal as a family's flags say it; each family sets the bits it has.
struct Terminal {
  bool ansi = false;
  bool colour = false;
  bool rip = false;
  bool avatar = false;
  bool vt100 = false;
};

// One user as a family stores it. Fields a family lacks are not written.
struct BoardUser {
  std::string name;      // the login name's bytes (handle, alias)
  std::string padding;   // bytes left after a Pascal string's length
  std::string location;  // "City, ST": all but WWIV
  std::string state;     // WWIV's state field, ProBoard's USERSPB state
  int birthyear = 0;     // a birth date; month 0 stores none
  int birthmonth = 0;
  int birthday = 0;
  std::string birthtext;  // a date's text as stored, instead of the date's
  bool rawbirth = false;  // birthnumber stored as the date's integer
  int64_t birthnumber = 0;
  int64_t level = 0;
  bool deleted = false;
  bool inactive = false;    // WWIV, Synchronet
  bool lockedout = false;   // Renegade, Mystic
  double minutes = 0;       // WWIV stores seconds: minutes x 60 unless seconds is set
  bool seconds = false;     // minutes holds WWIV's seconds as they are
  std::string minutestext;  // Synchronet's TIMEON as written, instead of minutes
  Terminal terminal;
  int64_t credits = 0;
  int64_t debit = 0;        // Renegade
  std::string creditstext;  // Synchronet's CDT as written, instead of credits
};

std::string wwivfile(const std::vector<BoardUser>& users);
std::string synchronetfile(const std::vector<BoardUser>& users);
std::string remoteaccessfile(const std::vector<BoardUser>& users);  // USERS.BBS
std::string proboardfile(const std::vector<BoardUser>& users);      // USERSPB.BBS
std::string usersindexfile(const std::vector<BoardUser>& users);    // USERSIDX.BBS
std::string renegadefile(const std::vector<BoardUser>& users);      // template first
std::string mysticfile(const std::vector<BoardUser>& users);

}  // namespace corvane::testing

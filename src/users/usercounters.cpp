// The user counters, each one walk of the user file.
#include "users/usercounters.h"

#include <string>

#include "page/countsentence.h"
#include "page/frame.h"
#include "page/numtext.h"
#include "page/storesingle.h"
#include "users/userfile.h"

namespace corvane {

namespace {

// The text after each terminal type's count, for modes 0 to 3.
constexpr std::string_view kVideoTypes[] = {
    " \x03Tuser(s) use ASCII on this BBS",
    " \x03Tuser(s) use ANSI on this BBS",
    " \x03Tuser(s) use Enhanced ANSI on this BBS",
    " \x03Tuser(s) use VGA Graphics on this BBS",
};

}  // namespace

// Starts from the count fixed when the user file was opened and takes off the empty slots, so five
// records with two at level 0 give 3.
void keyword::numusers(host::Host&) {
  // A copy of the record count: the count itself never changes.
  float users = recordcount();
  walkusers(kFirstUserRecord, [&](int64_t, const UserRecord& record) {
    // Only exactly 0 takes a slot off; a negative level still counts as a user.
    if (record.seclevel() == 0) users = countdown(users);
  });
  // Zero has no sentence of its own here and takes the plural one.
  if (users == 1) {
    writebodyline("\x03TThere is only \x03S ONE \x03Tuser on this BBS!!!!!!!!!!!!");
    return;
  }
  writebodyline("\x03TThere are\x03S" + numtext(users) + " \x03Tusers on this BBS");
}

void keyword::secsub(host::Host&, float threshold) {
  float subscribers = 0;
  walkusers(kFirstUserRecord, [&](int64_t, const UserRecord& record) {
    // A threshold of 0 or below also counts the level 0 slots that numusers leaves out.
    if (record.seclevel() >= threshold) subscribers = countup(subscribers);
  });
  countsentence(subscribers,
                "\x03TThere are\x03S" + numtext(subscribers) + " \x03Tsubscribers to this BBS.",
                "\x03TThere is \x03S1 \x03Tsubscriber to this BBS.",
                "\x03TThere aren't any subscribers to this BBS!!");
}

void keyword::video(host::Host&) {
  float users[4] = {0, 0, 0, 0};
  walkusers(kFirstUserRecord, [&](int64_t, const UserRecord& record) {
    int16_t mode = record.videomode();
    // The mode is the index into users, so the range check must come first. Records at level 0 are
    // counted too, and a mode of 4 or -1 goes into no line.
    if (mode >= 0 && mode <= 3) users[mode] = countup(users[mode]);
  });
  for (int mode = 0; mode <= 3; ++mode) {
    writebodyline("\x03S" + numtext(users[mode]) + std::string(kVideoTypes[mode]));
  }
}

void keyword::totalmin(host::Host&) {
  float minutes = 0;
  walkusers(kFirstUserRecord, [&](int64_t, const UserRecord& record) {
    // The running sum is a single: above 16777216 it can't hold every whole number, so small
    // additions to a large total may be rounded away.
    minutes = addfield(minutes, record.timeonline());
  });
  writebodyline("\x03TThe total time online for all users is\x03S" + numtext(minutes) +
                " \x03Tminute(s)");
}

void keyword::totalcredits(host::Host&) {
  float credits = 0;
  walkusers(kFirstUserRecord, [&](int64_t, const UserRecord& record) {
    // Summed in the same way as the minutes in totalmin, with no test of the level.
    credits = addfield(credits, record.credits());
  });
  // The sentence ends on the colour code: no blank, no full stop.
  writebodyline("\x03TThe total amount of credits for all users is\x03S" + numtext(credits) +
                "\x03T");
}

}  // namespace corvane

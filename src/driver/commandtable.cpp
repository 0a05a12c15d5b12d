// The script commands, one row each: keyword, handler (the handler's type
// gives the kind of argument: none, the argument text, or its numeric value)
// and the operator's words for it. Keywords are compared exactly, so the
// order of the rows changes nothing.
#include "driver/commandtable.h"

#include "listings/addfile.h"
#include "listings/listingcounters.h"
#include "users/birthdays.h"
#include "users/maillist.h"
#include "users/statecensus.h"
#include "users/usercounters.h"

namespace corvane {

namespace {

constexpr Command kCommands[] = {
    {"subscribers", subscribers, {"FILE", "how many subscribers a subscriber listing names"}},
    {"regged", regged, {"FILE", "how many registered programs a program listing names"}},
    {"notregged", notregged, {"FILE", "how many unregistered programs a program listing names"}},
    {"blank", blank, {"", "an empty line"}},
    {"addfile", addfile, {"FILE", "each line of a text file, cut to 70 bytes"}},
    {"numusers", numusers, {"", "how many users"}},
    {"video", video, {"", "how many users use each terminal type"}},
    {"secsub", secsub, {"LEVEL", "how many users have at least the security level"}},
    {"bdaymonth", bdaymonth, {"", "how many users have birthdays this month"}},
    {"bdaytoday", bdaytoday, {"FLAG", "each user whose birthday is today; FLAG non-zero: "
                                      "a sentence when nobody has"}},
    {"totalmin", totalmin, {"", "the minutes online of all users together"}},
    {"totalcredits", totalcredits, {"", "the credits of all users together"}},
    {"statestat", statestat, {"", "from how many states the users call"}},
    {"multimail", multimail, {"LIST ADDRESS", "nothing on the page; writes the mail list "
                                              "bbspath + mm1.LIST to every user at ADDRESS"}},
};

}  // namespace

std::span<const Command> commandtable() { return kCommands; }

}  // namespace corvane

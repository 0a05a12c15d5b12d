// The script commands, one row each: keyword and handler (the handler's type
// gives the kind of argument: none, the argument text, or its numeric value).
// Keywords are compared exactly, so the order of the rows changes nothing.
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
    {"subscribers", subscribers},
    {"regged", regged},
    {"notregged", notregged},
    {"blank", blank},
    {"addfile", addfile},
    {"numusers", numusers},
    {"video", video},
    {"secsub", secsub},
    {"bdaymonth", bdaymonth},
    {"bdaytoday", bdaytoday},
    {"totalmin", totalmin},
    {"totalcredits", totalcredits},
    {"statestat", statestat},
    {"multimail", multimail},
};

}  // namespace

std::span<const Command> commandtable() { return kCommands; }

}  // namespace corvane

// The user counters: how many users, how many subscribers at or above a
// security level, users per terminal type, and the totals of minutes online
// and of credits. Each walks the whole user file and writes its sentences as
// body lines; counts and sums are singles, rounded at every store.
#pragma once

#include "host/host.h"

namespace corvane {

// The script commands' handlers, named after their keywords.
namespace keyword {

// "There are N users": the record count less the slots at level 0, with a
// sentence of its own for exactly one user.
void numusers(host::Host& host);

// Users whose level is at or above the threshold, compared exactly (10.5
// counts from 11 up).
void secsub(host::Host& host, float threshold);

// Four lines, one per terminal type 0 to 3; other values are not counted.
void video(host::Host& host);

// The sums of timeonline and of credits over every record.
void totalmin(host::Host& host);
void totalcredits(host::Host& host);

}  // namespace keyword

}  // namespace corvane

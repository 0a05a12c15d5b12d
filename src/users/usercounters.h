// The user counters: how many users, how many subscribers at or above a
// security level, users per terminal type, and the totals of minutes online
// and of credits. Each walks the whole user file and writes its sentences as
// body lines; counts and sums are singles, rounded at every store.
#pragma once

#include "io/fatal.h"

namespace corvane {

// "There are N users": the record count less the slots at level 0, with a
// sentence of its own for exactly one user.
void numusers(Where where = Where::current());

// Users whose level is at or above the threshold, compared exactly (10.5
// counts from 11 up).
void secsub(float threshold, Where where = Where::current());

// Four lines, one per terminal type 0 to 3; other values are not counted.
void video(Where where = Where::current());

// The sums of timeonline and of credits over every record.
void totalmin(Where where = Where::current());
void totalcredits(Where where = Where::current());

}  // namespace corvane

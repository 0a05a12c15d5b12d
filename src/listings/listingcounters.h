// Listing counters: the entries of listings that the host writes, counted
// after their heading lines. subscribers counts a subscriber listing;
// regged and notregged count the registered and unregistered entries of a
// program listing. Each writes one sentence.
#pragma once

#include <string_view>

#include "host/host.h"

namespace corvane {

// The heading lines of each kind of listing, read before its entries without
// an end test.
constexpr int kSubscriberHeadingLines = 4;
constexpr int kProgramHeadingLines = 2;

// The script commands' handlers, named after their keywords.
namespace keyword {

// Lines after the 4 heading lines whose third byte is not a blank (a line
// shorter than three bytes counts too).
void subscribers(host::Host& host, std::string_view name);

// Entries are the lines after the 2 heading lines whose fourth byte is not a
// blank (or that are shorter); an entry is registered when its bytes 54 to
// 56, lowered, read "reg".
void regged(host::Host& host, std::string_view name);
void notregged(host::Host& host, std::string_view name);

}  // namespace keyword

}  // namespace corvane

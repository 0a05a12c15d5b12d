// The mail-list export: a VirtualNET mail-list file that addresses every
// active user of the board, named after the board's data directory and the
// list number. Nothing goes on the page.
#pragma once

#include <string>
#include <string_view>

#include "host/host.h"

namespace corvane {

// The script argument, split: the list number is read from the bytes before
// the first blank; the address is the blank-trimmed argument from the place
// after that blank's position in the argument as passed.
struct MailListArgument {
  float listnumber = 0;
  std::string address;
};

MailListArgument splitmaillist(std::string_view argument);

// The two parts as text: the list number's (before the first blank) and the
// address.
std::string_view maillistnumbertext(std::string_view argument);
std::string_view maillistaddress(std::string_view argument);

// bbspath, "mm1.", then numtext of the list number without leading blanks.
std::string maillistname(std::string_view bbspath, float listnumber);

// The script commands' handlers, named after their keywords.
namespace keyword {

// Writes the heading "All Users - Updated mm-dd-yyyy", then one line
// "r@address /1 VirtualNET" for every record r from 2 whose level is above 0.
void multimail(host::Host& host, std::string_view argument);

}  // namespace keyword

}  // namespace corvane

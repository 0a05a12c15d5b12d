// The mail-list export. The address is cut from the trimmed argument at a
// place found in the untrimmed one, so an argument that starts with a blank
// loses a character of its address and one with two blanks keeps a blank.
#include "users/maillist.h"

#include <algorithm>

#include "io/channel_numbers.h"
#include "io/closing.h"
#include "io/datetext.h"
#include "io/textfile.h"
#include "io/trim.h"
#include "page/numtext.h"
#include "page/numvalue.h"
#include "page/storesingle.h"
#include "users/recordnumbertext.h"
#include "users/userfile.h"

namespace corvane {

namespace {

// What follows the record number on every user's line, made once per list.
std::string lineending(std::string_view address) {
  std::string ending = "@";
  ending += address;
  ending += " /1 VirtualNET";
  return ending;
}

}  // namespace

std::string_view maillistnumbertext(std::string_view argument) {
  return argument.substr(0, argument.find(' '));
}

std::string_view maillistaddress(std::string_view argument) {
  size_t blank = std::min(argument.find(' '), argument.size());
  std::string_view trimmed = trimblanks(argument);
  return blank + 1 < trimmed.size() ? trimmed.substr(blank + 1) : std::string_view();
}

MailListArgument splitmaillist(std::string_view argument) {
  MailListArgument split;
  split.listnumber = storesingle(numvalue(maillistnumbertext(argument)));
  split.address = maillistaddress(argument);
  return split;
}

std::string maillistname(std::string_view bbspath, float listnumber) {
  std::string number = numtext(listnumber);
  return std::string(bbspath) + "mm1." + std::string(trimleadingblanks(number));
}

void keyword::multimail(host::Host& host, std::string_view argument) {
  MailListArgument split = splitmaillist(argument);
  openoutput(host, kMailListChannel, maillistname(bbspath(), split.listnumber));
  writeline(kMailListChannel, "All Users - Updated " + datetext(host.surroundings));
  std::string ending = lineending(split.address);
  RecordNumberText number;
  walkusers(kFirstMailListRecord, [&](int64_t recordnumber, const UserRecord& record) {
    if (record.seclevel() <= 0) return;
    writeline(kMailListChannel, number.of(recordnumber), ending);
  });
  closefile(kMailListChannel);
}

}  // namespace corvane

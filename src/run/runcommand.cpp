// Splitting a script line and dispatching it to its command's handler.
#include "run/runcommand.h"

#include "io/ascii.h"
#include "page/numvalue.h"
#include "page/storesingle.h"
#include "run/commandtable.h"
#include "run/missingfields.h"
#include "run/runlock.h"
#include "run/runwatch.h"
#include "users/maillist.h"
#include "users/userfile.h"

namespace corvane {

// Runs one script line: splitcommand cuts it into keyword and argument, findcommand looks for the
// keyword, and runcommand calls the handler in the form its argument kind asks for. A keyword not
// in the table does nothing. The comparison is exact and the line is lowered first, so table
// keywords must be lower case.
const Command* findcommand(std::string_view keyword, std::span<const Command> table) {
  for (const Command& command : table) {
    if (command.keyword == keyword) return &command;
  }
  return nullptr;
}

// The cut is at the first blank, and further blanks stay in the argument. A line that starts with
// a blank has an empty keyword.
CommandLine splitcommand(std::string_view line) {
  size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {asciilower(line), ""};
  return {asciilower(line.substr(0, blank)), asciilower(line.substr(blank + 1))};
}

void runcommand(host::Host& host, std::string_view line, Where where) {
  runcommand(host, line, commandtable(), where);
}

namespace {

// A mail list is locked before its file is opened, and let go once the
// command has written and closed it. An argument that makes no name is left
// to the command, which reports it as it always has.
bool lockmaillist(host::Host& host, std::string_view argument) {
  std::string name;
  try {
    name = maillistname(bbspath(), splitmaillist(argument).listnumber);
  } catch (const FatalError&) {
    return false;
  }
  lockwrittenfile(host, name);
  return true;
}

void dispatch(host::Host& host, const Command& command, std::string_view argument, Where where) {
  switch (command.argument) {
    case ArgumentKind::kNone: command.none(host); break;
    case ArgumentKind::kText: command.text(host, argument); break;
    case ArgumentKind::kNumber: {
      float value = storesingle(numvalue(argument, where), where);
      if (RunWatch* watch = runwatch()) watch->argument(value);
      command.number(host, value);
      break;
    }
  }
}

}  // namespace

void runcommand(host::Host& host, std::string_view line, std::span<const Command> table,
                Where where) {
  CommandLine split = splitcommand(line);
  const Command* command = findcommand(split.keyword, table);
  if (command == nullptr || !fieldskept(host, *command)) return;
  const WalkFields fields(command->files.userfields);
  bool locked = command->files.writesmaillist && lockmaillist(host, split.argument);
  dispatch(host, *command, split.argument, where);
  if (locked) unlockwrittenfiles();
}

}  // namespace corvane

// The short, stable name of each kind of warning: shown before the warning's
// text ("[case-twin] ..."), taken by --tolerate, and listed in corvane(1). A name, once
// given, is never changed or given to another kind.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace corvane {

enum class WarningName {
  byteordermark,
  lineends,
  bbspath,
  typedapart,
  notablank,
  attached,
  didyoumean,
  skippedfile,
  nonumber,
  afternumber,
  nolistnumber,
  noaddress,
  utf8,
  casetwin,
  emptytwin,
  nouserfile,
  emptyuserfile,
  notauserfile,
  partrecord,
  hardlinks,
  device,
  otherboard,
  notkept,
};

struct WarningNameRow {
  WarningName kind;
  std::string_view name;
  std::string_view meaning;  // for the usage error and the manual's table
};

// Every kind, in the order the manual lists them.
std::span<const WarningNameRow> warningnames();

std::string_view nameof(WarningName kind);

// The row of a name as given, or nullptr when no kind has it.
const WarningNameRow* findwarningname(std::string_view name);

// The names, parted by ", ", for a message that lists them.
std::string listedwarningnames();

// "[NAME] TEXT", a warning's text with its name.
std::string namedwarning(std::string_view name, std::string_view text);

// A warning as the detectors find it: its kind and its text.
struct Warning {
  WarningName name;
  std::string text;
};

}  // namespace corvane

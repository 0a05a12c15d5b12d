// A script command: its keyword, the kind of argument it takes, the handler
// that carries it out (the kind follows from the handler's type), the words
// that describe it to the operator and the files it uses.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/host.h"
#include "users/family.h"

namespace corvane {

enum class ArgumentKind { kNone, kText, kNumber };

// A handler's own requests carry their own locations, so a failing command
// is reported where its failing operation was asked for. Each is given the
// run's host, which it passes on to the file model.
using NoArgumentHandler = void (*)(host::Host& host);
using TextHandler = void (*)(host::Host& host, std::string_view argument);
using NumberHandler = void (*)(host::Host& host, float argument);

// How the operator is told about a command: what its argument is (empty for
// none) and what it puts on the page or writes.
struct CommandHelp {
  std::string_view argument;
  std::string_view effect;
};

// What a command reads and writes besides the page, for the check of a
// script: what a run would touch at that line.
struct CommandFiles {
  bool walksusers = false;      // reads the user file's records
  bool readsfile = false;       // its argument names a text file that it reads
  bool showstext = false;       // and shows that file's lines on the page
  int headinglines = 0;         // lines of that file read before its end is tested
  bool writesmaillist = false;  // writes the mail list bbspath + mm1.LIST
  bool writesscratch = false;   // writes, then deletes, the scratch file
  uint32_t userfields = 0;      // the user record's fields it reads, a bit per UserFieldIndex
};

struct Command {
  constexpr Command(std::string_view word, NoArgumentHandler handler, CommandHelp words = {},
                    CommandFiles uses = {})
      : keyword(word), argument(ArgumentKind::kNone), help(words), files(uses), none(handler) {}
  constexpr Command(std::string_view word, TextHandler handler, CommandHelp words = {},
                    CommandFiles uses = {})
      : keyword(word), argument(ArgumentKind::kText), help(words), files(uses), text(handler) {}
  constexpr Command(std::string_view word, NumberHandler handler, CommandHelp words = {},
                    CommandFiles uses = {})
      : keyword(word), argument(ArgumentKind::kNumber), help(words), files(uses), number(handler) {}

  std::string_view keyword;  // lower case, matched exactly
  ArgumentKind argument;
  CommandHelp help;
  CommandFiles files;
  NoArgumentHandler none = nullptr;
  TextHandler text = nullptr;
  NumberHandler number = nullptr;
};

}  // namespace corvane

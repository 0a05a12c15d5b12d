// A script command: its keyword, the kind of argument it takes, the handler
// that carries it out (the kind follows from the handler's type), and the
// words that describe it to the operator.
#pragma once

#include <string_view>

namespace corvane {

enum class ArgumentKind { kNone, kText, kNumber };

// A handler's own requests carry their own locations, so a failing command
// is reported where its failing operation was asked for.
using NoArgumentHandler = void (*)();
using TextHandler = void (*)(std::string_view argument);
using NumberHandler = void (*)(float argument);

// How the operator is told about a command: what its argument is (empty for
// none) and what it puts on the page or writes.
struct CommandHelp {
  std::string_view argument;
  std::string_view effect;
};

struct Command {
  constexpr Command(std::string_view word, NoArgumentHandler handler, CommandHelp words = {})
      : keyword(word), argument(ArgumentKind::kNone), help(words), none(handler) {}
  constexpr Command(std::string_view word, TextHandler handler, CommandHelp words = {})
      : keyword(word), argument(ArgumentKind::kText), help(words), text(handler) {}
  constexpr Command(std::string_view word, NumberHandler handler, CommandHelp words = {})
      : keyword(word), argument(ArgumentKind::kNumber), help(words), number(handler) {}

  std::string_view keyword;  // lower case, matched exactly
  ArgumentKind argument;
  CommandHelp help;
  NoArgumentHandler none = nullptr;
  TextHandler text = nullptr;
  NumberHandler number = nullptr;
};

}  // namespace corvane

// A script command: its keyword, the kind of argument it takes, and the
// handler that carries it out. The kind follows from the handler's type.
#pragma once

#include <string_view>

namespace corvane {

enum class ArgumentKind { kNone, kText, kNumber };

// A handler's own requests carry their own locations, so a failing command
// is reported where its failing operation was asked for.
using NoArgumentHandler = void (*)();
using TextHandler = void (*)(std::string_view argument);
using NumberHandler = void (*)(float argument);

struct Command {
  constexpr Command(std::string_view word, NoArgumentHandler handler)
      : keyword(word), argument(ArgumentKind::kNone), none(handler) {}
  constexpr Command(std::string_view word, TextHandler handler)
      : keyword(word), argument(ArgumentKind::kText), text(handler) {}
  constexpr Command(std::string_view word, NumberHandler handler)
      : keyword(word), argument(ArgumentKind::kNumber), number(handler) {}

  std::string_view keyword;  // lower case, matched exactly
  ArgumentKind argument;
  NoArgumentHandler none = nullptr;
  TextHandler text = nullptr;
  NumberHandler number = nullptr;
};

}  // namespace corvane

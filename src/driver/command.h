// A script command: its keyword, the kind of argument it takes, and the
// handler that carries it out. The kind follows from the handler's type.
#pragma once

#include <string_view>

#include "io/fatal.h"

namespace corvane {

enum class ArgumentKind { kNone, kText, kNumber };

using NoArgumentHandler = void (*)(Where where);
using TextHandler = void (*)(std::string_view argument, Where where);
using NumberHandler = void (*)(float argument, Where where);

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

// The rule by which every counting command chooses its sentence.
#pragma once

#include <optional>
#include <string_view>

#include "io/fatal.h"

namespace corvane {

// The sentence for a count: many above 1 (the caller has put numtext(n) in
// it), one for exactly 1, none for 0, and no sentence for any other value.
inline std::optional<std::string_view> choosesentence(float n, std::string_view many,
                                                      std::string_view one, std::string_view none) {
  if (n > 1) return many;
  if (n == 1) return one;
  if (n == 0) return none;
  return std::nullopt;
}

// Writes the chosen sentence as a body line; writes nothing when there is none.
void countsentence(float n, std::string_view many, std::string_view one, std::string_view none,
                   Where where = Where::current());

}  // namespace corvane

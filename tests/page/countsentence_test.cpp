// The counting sentence: which of its three texts a count chooses, and the
// counts that choose none.
#include "page/countsentence.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

TEST(CountSentence, ChoosesByTheCount) {
  struct Case {
    float n;
    const char* chosen;  // nullptr: no sentence
  } cases[] = {
      {2, "many"},     {1.5f, "many"}, {1e30f, "many"},
      {1, "one"},      {0, "none"},    {-0.0f, "none"},
      {0.5f, nullptr}, {-1, nullptr},  {std::numeric_limits<float>::denorm_min(), nullptr},
  };
  for (const Case& c : cases) {
    std::optional<std::string_view> sentence = choosesentence(c.n, "many", "one", "none");
    if (c.chosen == nullptr) {
      EXPECT_FALSE(sentence.has_value()) << c.n;
    } else {
      EXPECT_EQ(sentence.value_or("(nothing)"), c.chosen) << c.n;
    }
  }
}

}  // namespace
}  // namespace corvane

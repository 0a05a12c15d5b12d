// Writing the sentence that a count calls for.
#include "page/countsentence.h"

#include "page/frame.h"

namespace corvane {

void countsentence(float n, std::string_view many, std::string_view one, std::string_view none,
                   Where where) {
  std::optional<std::string_view> sentence = choosesentence(n, many, one, none);
  if (sentence) writebodyline(*sentence, where);
}

}  // namespace corvane

// The viewer's test bulletin, built by the tests' page builder.
#include "support/view/samplebulletin.h"

#include "support/expectedpage.h"

namespace corvane::view::testing {

// The last body line is one string made of adjacent literals, where the colour codes 1 to 9 follow
// each other. Each digit starts a new literal because a hex escape takes in all the hex digits
// after it: "\x031" would be the single byte 31, not 03 and '1'. The 'T' and 'S' codes need no
// such break.
std::string representativebulletin() {
  return corvane::testing::wholepage(
      "The Corvane Test BBS",
      {
          "\x03TThere are\x03S 12 \x03Tusers on this BBS",
          "\x03TThere are\x03S 3 \x03Tsubscribers to this BBS.",
          "\x03S 2 \x03Tuser(s) use ANSI on this BBS",
          "\x03S 9 \x03Tuser(s) use VGA Graphics on this BBS",
          "\x03TThe total time online for all users is\x03S 4821 \x03Tminute(s)",
          "\x03TThe total amount of credits for all users is\x03S 2E+07\x03T",
          "",
          "\x03SJane Doe \x03Thas a birthday today!!",
          "\x03TPeople from\x03S 5 \x03Tstates call this BBS.",
          "\x03TThere are \x03SNO \x03Tregistered programs on this BBS!!",
          "",
          "\x03"
          "1Sysop's \x03"
          "2note: \x03"
          "3call \x03"
          "4back \x03"
          "5soon "
          "\x03"
          "6& \x03"
          "7tell <friends> \x03"
          "8about \x03"
          "9us!",
      });
}

// The path is joined at compile time, so the macro must expand to a string literal.
std::string samplefixturepath() { return CORVANE_SOURCE_DIR "/tests/view/sample.bul"; }

}  // namespace corvane::view::testing

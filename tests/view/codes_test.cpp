// corvane-view --codes=SET: each board's codes read as its board reads them,
// wherever the pieces are cut; and the example board's page, written by
// corvane in each set, shown on the terminal, as plain text, as a web page
// and as ANSI art exactly as the VBBS page is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/exampleboard.h"
#include "support/files.h"
#include "support/process.h"
#include "support/view/viewhelpers.h"
#include "view/bulletin.h"
#include "view/picture.h"

namespace corvane::view {
namespace {

using corvane::testing::TempDir;

// What a painter hands on: "colour:glyphs " for each run of glyphs of one
// colour, "|" for each line end.
class Recorder : public Utf8GlyphSink {
 public:
  void glyphs(const Colour& colour, std::string_view utf8) override {
    if (inrun_ && colour.pcnumber == colour_) text.pop_back();
    else text += std::to_string(colour.pcnumber) + ":";
    text += std::string(utf8) + " ";
    inrun_ = true;
    colour_ = colour.pcnumber;
  }
  void lineend() override {
    text += "|";
    inrun_ = false;
  }
  std::string text;

 private:
  bool inrun_ = false;
  int colour_ = -1;
};

std::string painted(CodeSet set, const std::vector<std::string_view>& pieces) {
  Palette palette;
  palette.setcodes(set);
  Recorder recorder;
  Painter painter(palette, recorder);
  for (std::string_view piece : pieces) painter.feed(piece);
  painter.finish();
  return recorder.text;
}

struct ReadCase {
  CodeSet set;
  std::string bytes;
  std::string shown;
};

const ReadCase kReadCases[] = {
    {CodeSet::ansi, "\x1b[1;31ma\x1b[0mb\x1b[93mc\x1b[22;34md", "12:a 7:b 14:c 1:d |"},
    // Backgrounds and other sequences change nothing; a lone ESC is left out.
    {CodeSet::ansi,
     "\x1b[44;32ma\x1b[2Jb\x1b"
     "c\x1b[m\x1b[1md",
     "2:abc 15:d |"},
    // Numbers too long or not numbers change nothing; leading zeros do not count.
    {CodeSet::ansi, "\x1b[99999999999999;0031ma\x1b[?1;1mb", "4:a 12:b |"},
    // A sequence cut off by a line end is left out; the line ends.
    {CodeSet::ansi, "a\x1b[3\r\nb", "7:a |7:b |"},
    {CodeSet::ctrla,
     "\x01Hx\x01ry\x01Nz\x01"
     "Bw",
     "15:x 12:y 7:z 1:w |"},
    // Backgrounds and Synchronet's other codes change nothing.
    {CodeSet::ctrla,
     "\x01Ga\x01"
     "4b\x01Lc\x01\r\nd",
     "2:abc |2:d |"},
    {CodeSet::pipe, "a|12b|00c|15d", "7:a 12:b 0:c 15:d |"},
    // A | that begins no code is text: one that another follows, a number
    // beyond the backgrounds, a code cut off by a line end or the end.
    {CodeSet::pipe, "||07a|x|99|17b|1\r\n|0", "7:|a|x|99b|1 |7:|0 |"},
    {CodeSet::heart,
     "\x03"
     "1a\x03"
     "6b\x03"
     "4c\x03xd\x03"
     "8e",
     "11:a 12:b 15:c 7:d 6:e |"},
    // A Ctrl-C that ends a line changes nothing; 03 is no glyph here.
    {CodeSet::heart,
     "\x03"
     "2a\x03\r\nb",
     "14:a |14:b |"},
    // The attribute byte may be any byte, a line end too; its background
    // does not show.
    {CodeSet::avatar,
     "\x16\x01\x1e"
     "a\x16\x01\nb\x16\x01\x0d\x16\x02"
     "c",
     "14:a 10:b 13:c |"},
    // Other boards' codes are glyphs in a set that does not have them.
    {CodeSet::pipe, "\x03Ra\x01H", "7:♥Ra☺H |"},
};

TEST(CodeReaderTest, EachBoardsCodesAsItsBoardReadsThem) {
  for (const ReadCase& c : kReadCases)
    EXPECT_EQ(painted(c.set, {c.bytes}), c.shown) << codesetname(c.set) << ": " << c.bytes;
}

TEST(CodeReaderTest, WhereThePiecesAreCutChangesNothing) {
  for (const ReadCase& c : kReadCases) {
    std::string_view whole = c.bytes;
    for (size_t cut = 0; cut <= whole.size(); ++cut)
      EXPECT_EQ(painted(c.set, {whole.substr(0, cut), whole.substr(cut)}), c.shown)
          << codesetname(c.set) << ": " << c.bytes << ", cut at " << cut;
    std::vector<std::string_view> single;
    for (size_t i = 0; i < whole.size(); ++i) single.push_back(whole.substr(i, 1));
    EXPECT_EQ(painted(c.set, single), c.shown) << codesetname(c.set) << ": " << c.bytes;
  }
}

// Every run of three bytes out of a set's code bytes, CR, LF and a letter,
// so that each way a code or a line end can straddle a cut occurs.
TEST(CodeReaderTest, NoCutChangesWhatAnyBytesShow) {
  struct Alphabet {
    CodeSet set;
    std::string bytes;
  } alphabets[] = {
      {CodeSet::ansi, "\x1b[1;m\r\na"},
      {CodeSet::ctrla, "\x01Hr\r\n"},
      {CodeSet::pipe, "|19\r\na"},
      {CodeSet::heart,
       "\x03"
       "6\r\na"},
      {CodeSet::avatar, std::string("\x16\x01\r\na\0", 6)},
  };
  for (const Alphabet& alphabet : alphabets) {
    std::string bytes;
    for (char a : alphabet.bytes)
      for (char b : alphabet.bytes)
        for (char c : alphabet.bytes) bytes += {a, b, c};
    std::string_view whole = bytes;
    std::string expected = painted(alphabet.set, {whole});
    for (size_t cut = 0; cut <= whole.size(); ++cut)
      ASSERT_EQ(painted(alphabet.set, {whole.substr(0, cut), whole.substr(cut)}), expected)
          << codesetname(alphabet.set) << ", cut at " << cut;
  }
}

// Every set's code of every PC colour reads as that colour whatever colour
// came before, but heart's, which has ten: it reads as WWIV's default colour
// of its digit.
TEST(CodeReaderTest, EachSetsTableReadsBack) {
  for (CodeSet set : {CodeSet::ansi, CodeSet::ctrla, CodeSet::pipe, CodeSet::avatar}) {
    for (int colour = 0; colour < kPcColours; ++colour) {
      std::string bytes = std::string(colourcode(set, 15)) + std::string(colourcode(set, colour));
      std::string shown = painted(set, {bytes + "x"});
      EXPECT_EQ(shown, std::to_string(colour) + ":x |") << codesetname(set) << " " << colour;
    }
  }
  for (int colour = 0; colour < kPcColours; ++colour) {
    std::string_view code = colourcode(CodeSet::heart, colour);
    std::string shown = painted(CodeSet::heart, {std::string(code) + "x"});
    EXPECT_EQ(shown, std::to_string(heartcolour(code[1] - '0')) + ":x |") << colour;
  }
}

class ViewCodes : public ::testing::Test {
 protected:
  void SetUp() override {
    corvane::testing::RunResult made = corvane::testing::makeexampleboard(dir_.path());
    ASSERT_EQ(made.status, 0) << made.err;
  }

  // The example board's page written in the set, in a file of its own.
  std::string pagein(const std::string& set) {
    corvane::testing::RunOptions options;
    options.cwd = dir_.path();
    options.unsetenv = {"NO87", "CORVANE_DRIVE_C"};
    corvane::testing::RunResult run = corvane::testing::runcorvane({"--codes=" + set}, options);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string name = dir_.file("page." + set);
    corvane::testing::writefile(name, corvane::testing::readfile(dir_.file("bulletin.txt")));
    return name;
  }

  TempDir dir_;
};

// WWIV's default colours have no steady red, so a WWIV page shows the frame's
// light red as magenta: its screen is the VBBS page's with R in magenta.
TEST_F(ViewCodes, EveryFormShowsThePageInEachSetAsTheVbbsPage) {
  using Words = std::vector<std::string>;
  std::vector<Words> forms = {{}, {"--plain"}, {"--html", "--title=t"}, {"--ans", "--title=t"}};
  if (candrawpictures()) forms.push_back({"--png"});
  const std::string vbbs = pagein("vbbs");
  const std::string wwivred = dir_.file("wwivred.pal");
  corvane::testing::writefile(wwivred, "R=magenta\n");
  for (const Words& form : forms) {
    const bool coloured = form.empty() || form[0] != "--plain";
    for (const std::string set : {"ansi", "ctrl-a", "pipe", "heart", "avatar"}) {
      Words args = form;
      if (set == "heart" && coloured) args.insert(args.end(), {"--palette", wwivred});
      args.push_back(vbbs);
      testing::RunResult expected = testing::runview(args);
      ASSERT_EQ(expected.status, 0) << expected.err;
      Words coded = form;
      coded.insert(coded.end(), {"--codes", set, pagein(set)});
      testing::RunResult shown = testing::runview(coded);
      EXPECT_EQ(shown.status, 0) << set << shown.err;
      EXPECT_EQ(shown.err, "") << set;
      EXPECT_TRUE(shown.out == expected.out) << set << " " << ::testing::PrintToString(form);
    }
  }
}

// On a real terminal too, and the frame's light red shows as WWIV shows it.
TEST_F(ViewCodes, TheTerminalShowsThePageInEachSetAsTheVbbsPage) {
  const std::string vbbs = pagein("vbbs");
  const testing::RunResult expected = testing::runviewinterminal({vbbs});
  ASSERT_EQ(expected.status, 0) << expected.out;
  ASSERT_NE(expected.out.find("\x1b[0;91;40m"), std::string::npos) << "light red in the frame";
  for (const std::string set : {"ansi", "ctrl-a", "pipe", "avatar"}) {
    testing::RunResult shown = testing::runviewinterminal({"--codes=" + set, pagein(set)});
    EXPECT_EQ(shown.status, 0) << set;
    EXPECT_TRUE(shown.out == expected.out) << set;
  }
  testing::RunResult heart = testing::runviewinterminal({"--codes=heart", pagein("heart")});
  EXPECT_EQ(heart.status, 0);
  EXPECT_EQ(heart.out.find("\x1b[0;91;40m"), std::string::npos) << "no light red on WWIV";
  EXPECT_EQ(testing::withoutsgr(heart.out), testing::withoutsgr(expected.out));
}

// Avatar's attribute byte is the colour itself, raw: light green is 0A (LF)
// and light magenta 0D (CR), which VBBS's codes 5 and 3 in a text give. Such
// a byte is no line end: the page keeps its lines, and shows as the VBBS page
// does, in every other set too.
TEST_F(ViewCodes, AvatarsLineEndBytesAreNoLineEnds) {
  corvane::testing::writefile(dir_.file("news.txt"),
                              "\x03"
                              "5green\x03"
                              "3magenta\x03"
                              "0\r\n\x03"
                              "5\r\n");
  const std::string vbbs = pagein("vbbs");
  const std::string avatar = corvane::testing::readfile(pagein("avatar"));
  EXPECT_NE(avatar.find("\x16\x01\ngreen\x16\x01\rmagenta"), std::string::npos);
  auto count = [](const std::string& text, std::string_view what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  const std::string vbbspage = corvane::testing::readfile(vbbs);
  EXPECT_EQ(count(avatar, "\r\n"), count(vbbspage, "\r\n"));
  EXPECT_EQ(count(avatar, "\n"), count(vbbspage, "\n") + 2) << "the two attribute bytes";
  using Words = std::vector<std::string>;
  for (const Words& form : {Words{}, Words{"--plain"}, Words{"--ans", "--title=t"}}) {
    Words args = form;
    args.push_back(vbbs);
    testing::RunResult expected = testing::runview(args);
    ASSERT_EQ(expected.status, 0) << expected.err;
    for (const std::string set : {"ansi", "ctrl-a", "pipe", "avatar"}) {
      Words coded = form;
      coded.insert(coded.end(), {"--codes", set, pagein(set)});
      testing::RunResult shown = testing::runview(coded);
      EXPECT_EQ(shown.status, 0) << set << shown.err;
      EXPECT_TRUE(shown.out == expected.out) << set << " " << ::testing::PrintToString(form);
    }
  }
}

// With CORVANE_BOARD set, as for corvane, the family's page is read in the
// family's own set without --codes; --codes still wins, and a name that is
// no family is the usage error corvane makes of it.
TEST_F(ViewCodes, CorvaneBoardGivesTheFamilysOwnSet) {
  using Words = std::vector<std::string>;
  struct Board {
    std::string family;
    std::string set;
  };
  const Board boards[] = {{"wwiv", "heart"},
                          {"synchronet", "ctrl-a"},
                          {"remoteaccess", "avatar"},
                          {"renegade", "pipe"},
                          {"mystic", "pipe"}};
  auto withboard = [](const std::string& family) {
    testing::RunOptions options;
    options.env = {"CORVANE_BOARD=" + family};
    return options;
  };
  for (const Words& form : {Words{}, Words{"--plain"}, Words{"--html", "--title=t"}}) {
    for (const Board& board : boards) {
      SCOPED_TRACE(board.family + " " + ::testing::PrintToString(form));
      const std::string page = pagein(board.set);
      Words asked = form, bare = form, raw = form;
      asked.insert(asked.end(), {"--codes=" + board.set, page});
      bare.push_back(page);
      raw.insert(raw.end(), {"--codes=vbbs", page});
      testing::RunResult expected = testing::runview(asked);
      ASSERT_EQ(expected.status, 0) << expected.err;
      testing::RunResult shown = testing::runview(bare, withboard(board.family));
      EXPECT_EQ(shown.status, 0) << shown.err;
      EXPECT_EQ(shown.err, "");
      EXPECT_TRUE(shown.out == expected.out);
      testing::RunResult overridden = testing::runview(raw, withboard(board.family));
      EXPECT_EQ(overridden.status, 0) << overridden.err;
      EXPECT_TRUE(overridden.out == testing::runview(raw).out) << "--codes wins";
      // WWIV's codes begin with VBBS's byte 03: only the others show raw.
      if (board.set != "heart") {
        EXPECT_FALSE(overridden.out == expected.out) << "shown raw";
      }
    }
  }
  const std::string vbbs = pagein("vbbs");
  EXPECT_TRUE(testing::runview({vbbs}, withboard("vbbs")).out == testing::runview({vbbs}).out);
  const char* hint = "\nTry 'corvane-view --help' for more information.\n";
  testing::RunResult unknown = testing::runview({vbbs}, withboard("Mystic"));
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err,
            std::string("corvane-view: CORVANE_BOARD names no board family 'Mystic' (one of "
                        "vbbs, wwiv, synchronet, remoteaccess, renegade, mystic)") +
                hint);
  testing::RunResult given = testing::runview({"--codes=vbbs", vbbs}, withboard("Mystic"));
  EXPECT_EQ(given.status, 0) << "--codes needs no family: " << given.err;
  corvane::testing::writefile(dir_.file("p"), "R=red\n");
  testing::RunResult palette =
      testing::runview({"--palette", dir_.file("p"), vbbs}, withboard("mystic"));
  EXPECT_EQ(palette.status, 2);
  EXPECT_EQ(palette.err,
            std::string("corvane-view: --palette sets the colours of VBBS's codes; it cannot be "
                        "used with the pipe codes that CORVANE_BOARD=mystic gives (--codes=vbbs "
                        "reads VBBS's)") +
                hint);
}

TEST(ViewCodesOptions, AnUnknownSetOrAPaletteForAnotherSetIsAUsageError) {
  const char* hint = "\nTry 'corvane-view --help' for more information.\n";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--codes=mystic", "b"},
       "--codes must be vbbs, ansi, ctrl-a, pipe, heart or avatar, not 'mystic'"},
      {{"--codes=pipe", "--palette=p", "b"},
       "--palette sets the colours of VBBS's codes; it cannot be used with --codes=pipe"},
  };
  for (const Case& c : cases) {
    testing::RunResult result = testing::runview(c.args);
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_EQ(result.err, "corvane-view: " + c.message + hint);
  }
  corvane::testing::TempDir dir;
  corvane::testing::writefile(dir.file("p"), "R=red\n");
  corvane::testing::writefile(dir.file("b"), "\x03Ra\r\n");
  testing::RunResult vbbs =
      testing::runview({"--codes=vbbs", "--palette", dir.file("p"), "--plain", dir.file("b")});
  EXPECT_EQ(vbbs.status, 2) << "--palette and --plain stay apart";
  testing::RunResult taken =
      testing::runview({"--codes=vbbs", "--palette", dir.file("p"), dir.file("b")});
  EXPECT_EQ(taken.status, 0) << taken.err;
}

}  // namespace
}  // namespace corvane::view

// corvane-view --ans run as a process, its output read back with the tests'
// own reader: the art holds the bulletin's characters in its palette's
// colours, and the SAUCE record every field as it should.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <ctime>

#include "support/exampleboard.h"
#include "support/files.h"
#include "support/view/ansireader.h"
#include "support/view/samplebulletin.h"
#include "support/view/screen.h"
#include "support/view/viewhelpers.h"
#include "view/colour.h"
#include "view/palette.h"

namespace corvane::view::testing {
namespace {

using corvane::testing::readfile;
using corvane::testing::TempDir;
using corvane::testing::writefile;

// Every code of the default palette, a code before a line's end (CR LF and
// LF alone), unknown codes, 8-bit bytes, an empty line and a last line
// without an end.
std::string everycodebulletin() {
  // A colour code is the byte 03 and one character after it. The literal is closed before the 0
  // because that is a hex digit and would be read as part of the escape.
  std::string bytes =
      "before any code \x03"
      "0zero \x03Rframe\x03Oedge \x03Ttext\x03S 12\r\n";
  // Code 0 is already in the first line, so the loop adds the other nine digits.
  for (char digit : std::string("123456789")) bytes += std::string("\x03") + digit + "digit ";
  bytes += "\r\n\x03Tcode at the end\x03\r\nkept\x03\n";
  // Here the byte 03 is followed by what names no colour: the letter q, a second 03, and a CR that
  // does not end the line because no LF comes next.
  bytes += "\x03qunknown \x03\x03twice \x03\rcr\r\n";
  bytes += "\x03S\xC9\xCD\xBB \xB3\xBA\xC4 \x80\x9A\xE1\xFE\xB0\xB1\xB2\xDB\xFF\r\n\r\n";
  bytes += "\x03Rthe last line, without an end";
  return bytes;
}

// The example board's bulletin, as corvane writes it today.
std::string exampleboardbulletin(const TempDir& dir) {
  // The board has to be made before corvane runs in it. The bulletin is read back from that
  // directory, so the tests follow whatever corvane writes and not a stored copy.
  std::string board = dir.file("board");
  RunResult made = corvane::testing::makeexampleboard(board);
  EXPECT_EQ(made.status, 0) << made.err;
  RunOptions inboard;
  inboard.cwd = board;
  RunResult run = corvane::testing::runcorvane({}, inboard);
  EXPECT_EQ(run.status, 0) << run.out;
  return readfile(board + "/bulletin.txt");
}

// The art, decoded, against the bulletin as the viewer shows it: line by
// line the same bytes, each in the PC colour its code has in the palette,
// all on black; and without its sequences, the bulletin's bytes without the
// colour codes, every line ending in CR LF.
void expectfaithful(const std::string& art, const std::string& bulletin, const Palette& palette) {
  // The art must both begin and end with a reset, so that it neither takes over colours from the
  // text before it nor passes its own on. A failed ASSERT leaves this function alone, and the
  // calling test goes on.
  ASSERT_TRUE(art.starts_with("\x1b[0m"));
  ASSERT_TRUE(art.ends_with("\x1b[0m"));
  DecodedArt decoded = decodeart(art);
  ASSERT_EQ(decoded.problem, "");
  std::vector<std::string> shown = shownbytes(bulletin);
  std::vector<ScreenLine> screen = screenlines(bulletin, palette);
  // This has to stop the function on a mismatch, since the loop uses one index for the decoded
  // lines and the shown ones.
  ASSERT_EQ(decoded.lines.size(), shown.size());
  std::string joined;
  for (size_t i = 0; i < shown.size(); ++i) {
    joined += shown[i] + "\r\n";
    std::string bytes;
    std::vector<int> colours, backgrounds;
    // The cells are split into three lists so that a failure prints the whole line's bytes or
    // colours at once.
    for (const Cell& cell : decoded.lines[i]) {
      bytes += cell.byte;
      colours.push_back(cell.foreground);
      backgrounds.push_back(cell.background);
    }
    std::vector<int> expected;
    // Each run adds its colour once for every character: after 2 entries, a run of 3 characters
    // makes the list 5 long. Code points are counted because a box character is several bytes in
    // UTF-8 but one cell of the art.
    for (const Run& run : screen[i])
      expected.resize(expected.size() + codepoints(run.glyphs).size(), nearestpc(run.colour));
    EXPECT_EQ(bytes, shown[i]) << "line " << i;
    EXPECT_EQ(colours, expected) << "line " << i;
    EXPECT_EQ(backgrounds, std::vector<int>(expected.size(), 0)) << "line " << i;
  }
  // This works on the raw art and does not rely on the decoder, and it demands a CR LF even after
  // a last line that had none in the bulletin.
  EXPECT_EQ(withoutsequences(art), joined);
}

class AnsiArtProgramTest : public ::testing::Test {
 protected:
  // Writes the bulletin, last changed at `modified`; returns its path.
  std::string bulletinfile(const std::string& name, const std::string& bytes,
                           time_t modified = 1700000000) {
    std::string path = dir.file(name);
    writefile(path, bytes);
    // The second value is the modification time, from which the SAUCE date is taken when
    // SOURCE_DATE_EPOCH is unset.
    utimbuf times{modified, modified};
    EXPECT_EQ(utime(path.c_str(), &times), 0);
    return path;
  }

  // Returns void because GoogleTest's ASSERT macros can be used only in such functions.
  void expectsauce(const std::string& bulletin);

  TempDir dir;
};

TEST_F(AnsiArtProgramTest, ArtHoldsTheBulletinsCharactersInItsPalettesColours) {
  writefile(dir.file("board.pal"), "T=#ff8000  # brown in ANSI art\nR=blue\n");
  // The same two colours as in board.pal, set by hand, so that the reading of the file is tested
  // against something other than itself.
  Palette palette;
  palette.set('T', Colour::rgb(0xFF, 0x80, 0x00));
  palette.set('R', Colour::pc(1));
  struct Case {
    std::string name, bytes;
  } cases[] = {
      {"example.bul", exampleboardbulletin(dir)},
      {"sample.bul", representativebulletin()},
      {"everycode.bul", everycodebulletin()},
  };
  for (const Case& c : cases) {
    std::string bulletin = bulletinfile(c.name, c.bytes);
    // Each bulletin is run with the default palette first and then with the file, and the expected
    // colours change along with it.
    for (bool palettefile : {false, true}) {
      std::vector<std::string> args = {"--ans", "--no-sauce", bulletin};
      if (palettefile) args.insert(args.begin(), "--palette=" + dir.file("board.pal"));
      RunResult result = runview(args);
      EXPECT_EQ(result.status, 0) << c.name << result.err;
      SCOPED_TRACE(c.name + (palettefile ? " with the palette" : ""));
      expectfaithful(result.out, c.bytes, palettefile ? palette : Palette());
      EXPECT_EQ(splitsauce(result.out).found, false);
    }
  }
  // The palette's 24-bit colour is told once, whatever its use.
  RunResult told = runview({"--ans", "--palette", dir.file("board.pal"), dir.file("sample.bul")});
  // Standard error is compared whole: T is named once although the sample may use it often, and R
  // not at all, since blue is a PC colour already.
  EXPECT_EQ(told.err, "corvane-view: warning: " + dir.file("board.pal") +
                          ": ANSI art has only the 16 PC colours; written as the nearest: "
                          "T=#ff8000 as 6 (brown)\n");
}

TEST_F(AnsiArtProgramTest, SauceRecordReadsBackFieldByField) {
  // Both bulletins get the same file name, because expectsauce looks for "bulletin.txt" as the
  // title.
  for (const std::string& bytes : {exampleboardbulletin(dir), everycodebulletin()})
    expectsauce(bulletinfile("bulletin.txt", bytes));
}

// --ans of the bulletin with each set of the record's options, read back.
void AnsiArtProgramTest::expectsauce(const std::string& bulletin) {
  size_t lines = shownbytes(readfile(bulletin)).size();
  // POSIX writes the offset with its sign reversed, so AAA-14 is ahead of UTC. 1700000000 is 22:13
  // on 14 November in UTC and 12:13 on the 15th there, which tells a local date from a UTC one.
  RunOptions kiritimati;  // fourteen hours ahead of UTC: 2023-11-15 there
  kiritimati.env = {"TZ=AAA-14"};
  // A value inherited from the test's own environment would replace the bulletin's time.
  kiritimati.unsetenv = {"SOURCE_DATE_EPOCH"};
  // Bits 1 and 2 of the flags hold the letter spacing: 01 for 8 pixels, which is also the default,
  // and 10 for 9. The other bits stay clear.
  struct Case {
    std::vector<std::string> options;
    std::string author, group;
    int tflags;
  } cases[] = {
      {{}, "", "", 0b010},
      {{"--font-width", "8"}, "", "", 0b010},
      {{"--font-width=9", "--author", "Dana Whitaker", "--group=Lighthouse"},
       "Dana Whitaker",
       "Lighthouse",
       0b100},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--ans", bulletin, "-o", dir.file("stats.ans")});
    RunResult result = runview(args, kiritimati);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "");
    std::string file = readfile(dir.file("stats.ans"));
    SplitFile split = splitsauce(file);
    ASSERT_TRUE(split.found);
    const SauceFields& sauce = split.sauce;
    EXPECT_EQ(sauce.id, "SAUCE");
    EXPECT_EQ(sauce.version, "00");
    // Text fields are filled with blanks: the 12 characters of the name are followed by 23 to make
    // 35.
    EXPECT_EQ(sauce.title, "bulletin.txt" + std::string(35 - 12, ' '));
    EXPECT_EQ(sauce.author, c.author + std::string(20 - c.author.size(), ' '));
    EXPECT_EQ(sauce.group, c.group + std::string(20 - c.group.size(), ' '));
    EXPECT_EQ(sauce.date, "20231115");  // the bulletin's day in local time
    // The size recorded is that of the art alone. The file is longer by the 1A byte and the 128
    // bytes of the record.
    EXPECT_EQ(sauce.filesize, split.art.size());
    EXPECT_EQ(file.size(), split.art.size() + 1 + 128);
    // The first 1A in the file must be the one that ends the art, as a reader may stop at the
    // first it meets.
    EXPECT_EQ(file.find('\x1A'), split.art.size());  // no comment block, no other 1A
    EXPECT_EQ(sauce.datatype, 1);
    EXPECT_EQ(sauce.filetype, 1);
    // The first two numbers are the width in columns and the height in lines.
    EXPECT_EQ(sauce.tinfo1, 80);
    EXPECT_EQ(sauce.tinfo2, static_cast<int>(lines));
    EXPECT_EQ(sauce.tinfo3, 0);
    EXPECT_EQ(sauce.tinfo4, 0);
    EXPECT_EQ(sauce.comments, 0);
    EXPECT_EQ(sauce.tflags, c.tflags);
    // This field is filled with zero bytes, not blanks: 7 characters and 15 zeros make 22.
    EXPECT_EQ(sauce.tinfos, std::string("IBM VGA") + std::string(15, '\0'));
    expectfaithful(split.art, readfile(bulletin), Palette());
    // The record is purely an addition: without it the output is the same art, whatever the font
    // width, author or group.
    RunResult plain = runview({"--ans", "--no-sauce", bulletin});
    EXPECT_EQ(plain.out, split.art);
  }
}

TEST_F(AnsiArtProgramTest, SourceDateEpochGivesTheUtcDayAndTheSameFileEveryTime) {
  std::string bulletin = bulletinfile("bulletin.txt", representativebulletin());
  RunOptions reproducible;
  // The time zone is set as well, so that a date taken in local time would come out as the 15th
  // and fail.
  reproducible.env = {"SOURCE_DATE_EPOCH=1700000000", "TZ=AAA-14"};  // 2023-11-14 in UTC
  RunResult first = runview({"--ans", bulletin}, reproducible);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(splitsauce(first.out).sauce.date, "20231114");
  // The bulletin is written again with the same bytes but a time in January 1971, which must not
  // show in the output.
  bulletinfile("bulletin.txt", representativebulletin(), 86400 * 365);
  RunResult again = runview({"--ans", bulletin}, reproducible);
  EXPECT_TRUE(again.out == first.out);
  RunOptions piped = reproducible;
  piped.stdinbytes = representativebulletin();
  // Standard input has no file name to serve as the title, so it is given here to match the first
  // run.
  RunResult fromstdin = runview({"--ans", "--title", "bulletin.txt", "-"}, piped);
  EXPECT_TRUE(fromstdin.out == first.out);

  // Unset, or set empty, standard input has today's date.
  RunOptions today;
  today.stdinbytes = representativebulletin();
  today.env = {"SOURCE_DATE_EPOCH="};
  auto localday = [] {
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    char text[16];
    strftime(text, sizeof text, "%Y%m%d", &local);
    return std::string(text);
  };
  // The day is taken before and after the run because midnight may fall between them, and either
  // day is then right.
  std::string before = localday();
  SauceFields sauce = splitsauce(runview({"--ans", "-"}, today).out).sauce;
  std::string after = localday();
  EXPECT_TRUE(sauce.date == before || sauce.date == after) << sauce.date;
  EXPECT_EQ(sauce.title, "Bulletin" + std::string(27, ' '));

  // 253402300800 is the first second of the year 10000, which a date of eight digits cannot hold.
  // The others are not plain decimal digits from end to end.
  for (const char* bad : {"soon", "-1", "1e9", "253402300800", " 1700000000"}) {
    RunOptions wrong;
    wrong.env = {std::string("SOURCE_DATE_EPOCH=") + bad};
    RunResult result = runview({"--ans", bulletin, "-o", dir.file("out.ans")}, wrong);
    EXPECT_EQ(result.status, 1) << bad;
    EXPECT_EQ(result.err, "corvane-view: SOURCE_DATE_EPOCH: '" + std::string(bad) +
                              "' is not a number of seconds since 1970\n");
    // The refusal must come before the output file is created.
    EXPECT_FALSE(corvane::testing::fileexists(dir.file("out.ans")));
  }
  RunOptions last;
  // One second less than the value refused above, the last second of the year 9999.
  last.env = {"SOURCE_DATE_EPOCH=253402300799"};
  EXPECT_EQ(splitsauce(runview({"--ans", bulletin}, last).out).sauce.date, "99991231");
}

TEST_F(AnsiArtProgramTest, TextsAreCodePage437CutToTheirFieldsWithAWarning) {
  std::string bulletin = bulletinfile("b.bul", representativebulletin());
  // An author of exactly 20 characters passes in silence, while 36 for the title and 21 for the
  // group are one too many. In the last case the two ideographs and the ESC are the three
  // characters that become '?', and the warning shows the ESC escaped.
  struct Case {
    std::vector<std::string> options;
    std::string title, author, group, warnings;
  } cases[] = {
      {{"--title", "Caf\xC3\xA9 \xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"},
       "Caf\x82 \xC9\xCD\xBB",
       "",
       "",
       ""},
      {{"--title", std::string(36, 't'), "--author", std::string(20, 'a'), "--group",
        std::string(21, 'g')},
       std::string(35, 't'),
       std::string(20, 'a'),
       std::string(20, 'g'),
       "corvane-view: warning: --title is longer than the SAUCE record's 35 characters; cut to '" +
           std::string(35, 't') +
           "'\n"
           "corvane-view: warning: --group is longer than the SAUCE record's 20 characters; cut "
           "to '" +
           std::string(20, 'g') + "'\n"},
      {{"--author", "\xE6\x97\xA5\xE6\x9C\xAC x\x1b"},
       "b.bul",
       "?? x?",
       "",
       "corvane-view: warning: --author '\xE6\x97\xA5\xE6\x9C\xAC x\\x1B' has 3 character(s) "
       "that code page 437 lacks; written as '?'\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--ans", bulletin});
    RunResult result = runview(args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, c.warnings);
    SauceFields sauce = splitsauce(result.out).sauce;
    // The expected texts are kept without padding, which is added here to the field's width.
    EXPECT_EQ(sauce.title, c.title + std::string(35 - c.title.size(), ' '));
    EXPECT_EQ(sauce.author, c.author + std::string(20 - c.author.size(), ' '));
    EXPECT_EQ(sauce.group, c.group + std::string(20 - c.group.size(), ' '));
  }
  // The name has 44 characters with its extension, so the cut at 35 falls among the n's. The
  // warning says that the title came from the file's name, not from --title.
  std::string longname = bulletinfile(std::string(40, 'n') + ".bul", representativebulletin());
  RunResult named = runview({"--ans", longname});
  EXPECT_EQ(named.err,
            "corvane-view: warning: the title (the bulletin's name) is longer than the SAUCE "
            "record's 35 characters; cut to '" +
                std::string(35, 'n') + "'\n");
}

TEST_F(AnsiArtProgramTest, EscAndSubAreWrittenAsTrianglesWithAWarning) {
  // The literal is closed after \x1a because the c that follows is a hex digit.
  std::string bulletin = bulletinfile("esc.bul",
                                      "\x03Ra\x1b[2Jb\x1a"
                                      "c\r\n");
  RunResult result = runview({"--ans", "--no-sauce", bulletin});
  EXPECT_EQ(result.status, 0);
  // ESC becomes 11 and SUB becomes 10, the triangles of code page 437. The "[2J" behind the ESC
  // stays as plain text and can no longer clear a screen.
  EXPECT_EQ(result.out,
            "\x1b[0m\x1b[0;1;31;40ma\x11[2Jb\x10"
            "c\r\n\x1b[0m");
  EXPECT_EQ(result.err, "corvane-view: warning: " + bulletin +
                            ": 2 ESC or SUB byte(s), which ANSI art would act on, written as "
                            "the triangles \u25C4 and \u25BA\n");
}

}  // namespace
}  // namespace corvane::view::testing

// The console: on a real pseudo-terminal the control sequences, the CP437
// glyphs as UTF-8, the colour reset at the end and the key prompt with the
// terminal's mode restored (signals included); redirected, the plain bytes
// with CR LF and nothing else; and the colour range.
#include "io/console.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <string>

#include "host/host.h"
#include "io/cp437.h"
#include "io/fatal.h"
#include "support/fatalcheck.h"
#include "support/files.h"
#include "support/probe.h"
#include "support/pty.h"

// posix_spawn takes the child's environment as an argument; handing it this pointer gives the
// probe the same variables as the test process.
extern char** environ;

namespace corvane {
namespace {

using namespace std::string_literals;
using testing::fatalnumber;
using testing::PtyOptions;
using testing::PtySession;
using testing::reports;
using Texts = std::vector<std::string>;

// Cursor home, then erase the display. The same pair is expected for the clear operation and for
// byte 0C inside a written line.
const char kClear[] = "\x1b[H\x1b[2J";
// Attributes reset first, then 91 (bright red) and 40 (black background): the sequence for colour
// 12 on 0.
const char kLightRedOnBlack[] = "\x1b[0;91;40m";
const char kColourReset[] = "\x1b[0m";
const char kPrompt[] = "\r\nHit any key to return to system";

// Handed to waitformode as its condition: the key wait has begun once the terminal has left its
// line mode.
bool iskeymode(const termios& mode) { return !testing::iscooked(mode); }

// appendglyph adds to the string it is given, so starting from an empty one leaves the UTF-8 of
// this one byte.
std::string glyph(unsigned char byte) {
  std::string utf8;
  appendglyph(utf8, byte);
  return utf8;
}

TEST(Console, ColourRange) {
  struct Case {
    // An error of 0 means that the colour is accepted, since fatalnumber gives 0 when the action
    // raises no fatal error.
    int foreground, background, error;
  } cases[] = {
      {12, 0, 0},
      {0, 0, 0},
      {31, 15, 0},
      {16, 7, 0},
      {32, 0, kIllegalFunctionCall},
      {-1, 0, kIllegalFunctionCall},
      {0, 16, kIllegalFunctionCall},
      {0, -1, kIllegalFunctionCall},
  };
  // The rows sit on both edges: foreground 0 and 31 pass, -1 and 32 fail; background 0 and 15
  // pass, -1 and 16 fail.
  for (const Case& c : cases) {
    EXPECT_EQ(fatalnumber(
                  [&] { setconsolecolour(host::realhost().console, c.foreground, c.background); }),
              c.error)
        << c.foreground << " on " << c.background;
  }
}

TEST(Console, CodePage437Glyphs) {
  EXPECT_EQ(glyph(0x03), "\u2665");  // ♥
  EXPECT_EQ(glyph(0xCD), "\u2550");  // ═
  EXPECT_EQ(glyph(0xBA), "\u2551");
  EXPECT_EQ(glyph(0xC4), "\u2500");
  EXPECT_EQ(glyph(0xB3), "\u2502");
  EXPECT_EQ(glyph(0xDA), "\u250C");
  EXPECT_EQ(glyph(0xC9), "\u2554");
  EXPECT_EQ(glyph(0xBB), "\u2557");
  EXPECT_EQ(glyph(0xE1), "\u00DF");
  EXPECT_EQ(glyph(0xFE), "\u25A0");
  EXPECT_EQ(glyph(0x7F), "\u2302");
  EXPECT_EQ(glyph(0x41), "A");
  std::set<std::string> glyphs;
  // Byte 0 is left out because it shows as a blank, like byte 20 hex, and would be a duplicate in
  // the set.
  for (int byte = 1; byte < 256; ++byte) glyphs.insert(glyph(static_cast<unsigned char>(byte)));
  EXPECT_EQ(glyphs.size(), 255u);  // every byte shows as a glyph of its own
}

TEST(Console, TerminalGetsControlSequencesAndGlyphsAndTheColourReset) {
  // The probe carries out its words in order, each operation followed by its arguments. "hex:"
  // lets a line carry bytes that an argument could not hold readably; here eight bytes become
  // eight characters.
  PtySession session(testing::probepath(), {"clearconsole", "setconsolecolour", "12", "0",
                                            "writeconsoleline", "hex:03CDC4BA41B3DA20"});
  EXPECT_EQ(session.wait(), 0);
  // The whole output is compared, so the reset has to come once, after the line's CR LF, with no
  // other sequence around it.
  EXPECT_EQ(session.output(), std::string(kClear) + kLightRedOnBlack +
                                  "\u2665\u2550\u2500\u2551A\u2502\u250C \r\n" + kColourReset);
}

TEST(Console, ControlBytesActOnTheTerminal) {
  // The letter A between the bytes shows where each effect lands: 0A and 0D each give a full CR
  // LF, 0B homes the cursor, 0C clears, and 1C to 1F move it right, left, up and down. Bytes 08,
  // 1B and 7F come out as glyphs, so a raw escape byte cannot start a sequence of its own.
  PtySession session(testing::probepath(),
                     {"writeconsoleline", "hex:4107094109410A410D410B410C411C1D1E1F0803001B7F",
                      "setconsolecolour", "28", "9"});
  EXPECT_EQ(session.wait(), 0);
  // Colour 28 is 16 + 12: the 16 becomes blink (5) and the 12 bright red (91). Background 9 comes
  // out as 44, plain blue, the same as background 1 would.
  std::string expected = "A\a\tA\tA\r\nA\r\nA\x1b[HA" + std::string(kClear) +
                         "A\x1b[C\x1b[D\x1b[A\x1b[B" + glyph(0x08) + glyph(0x03) + " " +
                         glyph(0x1B) + glyph(0x7F) + "\r\n" + "\x1b[0;5;91;44m" +
                         kColourReset;  // 28 on 9: blinking light red on blue
  EXPECT_EQ(session.output(), expected);
}

TEST(Console, WithoutColourNothingIsReset) {
  PtySession session(testing::probepath(), {"writeconsoleline", "plain"});
  EXPECT_EQ(session.wait(), 0);
  EXPECT_EQ(session.output(), "plain\r\n");
}

TEST(Console, RedirectedOutputGetsThePlainBytes) {
  // Redirected, CR and LF each still become CR LF, so 0D 0A between two texts gives two line ends.
  // The other control bytes pass through unchanged, an empty line is a bare CR LF, and clearing or
  // colouring adds nothing.
  testing::RunResult run = testing::runprobe(
      {"clearconsole", "setconsolecolour", "12", "0", "writeconsoleline", "hex:03CD0D0A41",
       "writeconsoleline", "hex:", "writeconsoleline", "hex:07090B0C1B1C1F00FF", "clearconsole"});
  EXPECT_EQ(run.status, 0);
  // The s suffix makes this a std::string of full length; as a plain C string the expected text
  // would end at its \x00 byte.
  EXPECT_EQ(run.out, "\x03\xCD\r\n\r\nA\r\n\r\n\x07\x09\x0B\x0C\x1B\x1C\x1F\x00\xFF\r\n"s);
}

// Runs the probe with standard output on the descriptor; its exit status.
int runwithoutput(int fd, std::vector<std::string> operations) {
  std::string program = testing::probepath();
  // The array holds pointers into program and operations, so neither may change before the spawn.
  // The list has to end with the null pointer added below.
  std::vector<char*> argv{program.data()};
  for (std::string& word : operations) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy onto descriptor 1 is made in the child alone; the test's own standard output stays as
  // it is.
  posix_spawn_file_actions_adddup2(&actions, fd, 1);
  pid_t pid = 0;
  int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns an error number when it fails. -1 lies outside the exit statuses 0 to 255,
  // so no expectation can take it for a finished run.
  if (started != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by a signal is kept apart from an ordinary exit: a probe killed by SIGPIPE (13) would
  // give 141 and fail the expected 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Console, FailingConsoleNeverStopsTheRun) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // This has to come before the spawn: a child that inherited the reading end would itself count
  // as a reader, and its writes would succeed.
  close(ends[0]);  // no reader: EPIPE, and SIGPIPE is ignored
  EXPECT_EQ(runwithoutput(ends[1], {"writeconsoleline", "banner", "clearconsole",
                                    "writeconsoleline", "more"}),
            0);
  // The fatal error's own status, 1, must come through although its report cannot be written
  // either.
  EXPECT_EQ(runwithoutput(ends[1], {"writeconsoleline", "banner", "fail", "53"}), 1);
  close(ends[1]);
  // Here the open succeeds and each write fails with ENOSPC, a failure that raises no signal,
  // unlike the broken pipe.
  int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  EXPECT_EQ(runwithoutput(full, {"writeconsoleline", "banner", "setconsolecolour", "12", "0"}), 0);
  close(full);
}

TEST(Console, KeyPromptDiscardsTypedKeysAndRestoresTheMode) {
  PtyOptions options;
  options.typeahead = "xyz\r";  // typed before the prompt: never ends it
  PtySession session(testing::probepath(), {"setconsolecolour", "12", "0", "fail", "53"}, options);
  ASSERT_TRUE(session.waitfor(kPrompt)) << session.output();
  // Seeing the prompt is not enough: a key typed before the mode change could be thrown away by
  // the flush, and the run would then wait for ever.
  ASSERT_TRUE(session.waitformode(iskeymode));  // the flush is done with this mode change
  // Still waiting after 400 ms shows that the carriage return typed ahead did not answer the
  // prompt.
  EXPECT_TRUE(session.stillrunningafter(400));
  session.type("k");
  EXPECT_EQ(session.wait(), 1);
  EXPECT_TRUE(testing::samemode(session.mode(), session.startmode()));
  std::string output = session.output();
  // The terminal itself echoes keys typed while it is still in line mode;
  // when that echo lands depends on timing, so it is taken out.
  size_t echo = output.find("xyz\n");
  if (echo != std::string::npos) output.erase(echo, 4);
  EXPECT_EQ(reports(output), Texts{"File not found"});
  EXPECT_LT(output.find(" at address "), output.find(kPrompt));
  std::string end = std::string(kPrompt) + "\r\n" + kColourReset;
  // Checked first because the sizes are unsigned: with a shorter output the subtraction below
  // would wrap round.
  ASSERT_GE(output.size(), end.size());
  EXPECT_EQ(output.substr(output.size() - end.size()), end);
}

TEST(Console, NoKeyPromptWhenStandardOutputIsRedirected) {
  testing::TempDir temp;
  PtyOptions options;
  // Standard input stays on the terminal, so the redirected output alone has to suppress the
  // prompt.
  options.stdoutfile = temp.file("out.txt");
  PtySession session(testing::probepath(),
                     {"setconsolecolour", "12", "0", "writeconsoleline", "banner", "fail", "53"},
                     options);
  EXPECT_EQ(session.wait(), 1);
  std::string file = testing::readfile(options.stdoutfile);
  // Eight bytes are "banner" and its CR LF; a colour sequence ahead of them would shift the text
  // and fail here.
  EXPECT_EQ(file.substr(0, 8), "banner\r\n");
  EXPECT_EQ(reports(file), Texts{"File not found"});
  EXPECT_EQ(file.find('\x1b'), std::string::npos);
  EXPECT_EQ(file.find("Hit any key"), std::string::npos);
  // The terminal gets no byte at all, not even a colour reset, although a colour was set.
  EXPECT_EQ(session.output(), "");
}

TEST(Console, NoKeyPromptWhenStandardInputIsRedirected) {
  PtyOptions options;
  // Output still goes to the terminal, so the colour is set and must be reset; it is the missing
  // keyboard that rules out the prompt.
  options.stdinnull = true;
  PtySession session(testing::probepath(), {"setconsolecolour", "12", "0", "fail", "53"}, options);
  EXPECT_EQ(session.wait(), 1);
  EXPECT_EQ(reports(session.output()), Texts{"File not found"});
  EXPECT_EQ(session.output().find("Hit any key"), std::string::npos);
  std::string reset = kColourReset;
  EXPECT_EQ(session.output().substr(session.output().size() - reset.size()), reset);
}

// A signal that ends the program during the key wait still leaves the
// terminal in its line mode and its colour reset.
void endbysignal(const std::function<void(PtySession&)>& send, int signal) {
  PtySession session(testing::probepath(), {"setconsolecolour", "12", "0", "fail", "53"});
  ASSERT_TRUE(session.waitfor(kPrompt)) << session.output();
  // The signal must arrive while the mode is changed; sent earlier, it would find nothing to
  // restore and the test would prove nothing.
  ASSERT_TRUE(session.waitformode(iskeymode));
  send(session);
  EXPECT_EQ(session.wait(), 128 + signal);
  EXPECT_TRUE(testing::samemode(session.mode(), session.startmode()));
  const std::string& output = session.output();
  // The search starts at the prompt, so that a reset written before it would not count.
  EXPECT_NE(output.find(kColourReset, output.find(kPrompt)), std::string::npos);
}

TEST(Console, TerminatingSignalDuringTheKeyWait) {
  endbysignal([](PtySession& session) { session.signal(SIGTERM); }, SIGTERM);
}

TEST(Console, InterruptKeyDuringTheKeyWait) {
  // The test types byte 03 and sends no signal itself. Key mode therefore has to let the interrupt
  // key end the run as SIGINT (status 130), not take it for the awaited key and exit with 1.
  endbysignal([](PtySession& session) { session.type("\x03"); }, SIGINT);
}

}  // namespace
}  // namespace corvane

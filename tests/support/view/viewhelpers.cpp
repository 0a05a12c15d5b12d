// Running corvane-view and reading its output in the tests.
#include "support/view/viewhelpers.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <stdexcept>

#include "io/cp437.h"

namespace corvane::view::testing {

namespace {

// The 60 seconds limit each silence, not the whole run. On a timeout or a poll error, the bytes
// read so far are returned, with no sign that the end was not reached.
std::string readuntilclosed(int fd) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    pollfd wait = {fd, POLLIN, 0};
    if (poll(&wait, 1, 60000) <= 0) break;
    ssize_t count = read(fd, buffer, sizeof buffer);
    if (count > 0) bytes.append(buffer, static_cast<size_t>(count));
    else if (count < 0 && errno == EINTR) continue;
    else break;  // EIO once the program has closed its side
  }
  return bytes;
}

int exitstatus(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Death by a signal is told as a shell tells it: SIGKILL, number 9, gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

RunResult runview(const std::vector<std::string>& args, const RunOptions& options) {
  return corvane::testing::runprogram(CORVANE_VIEW_EXE, args, options);
}

RunResult runviewinterminal(const std::vector<std::string>& args) {
  winsize size = {};
  size.ws_row = 25;
  size.ws_col = 80;
  int controller = -1;
  pid_t pid = forkpty(&controller, nullptr, nullptr, &size);
  if (pid < 0) throw std::runtime_error("forkpty failed");
  if (pid == 0) {
    std::vector<char*> argv;
    std::string program = CORVANE_VIEW_EXE;
    argv.push_back(program.data());
    // execv() takes pointers to non-const characters, hence the cast. The strings live on in the
    // child's copy of memory until the program replaces it.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv() fails. _exit() skips the exit handlers and stream buffers copied
    // from the test process, which exit() would run and flush a second time.
    _exit(127);
  }
  RunResult result;
  // Reading comes before waiting: a program that fills the terminal's buffer blocks until someone
  // reads, so waiting for its end first could hang both.
  result.out = readuntilclosed(controller);
  close(controller);
  result.status = exitstatus(pid);
  return result;
}

std::string withoutsgr(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      // Everything up to the next 'm' goes, without a look at what is between. An ESC [ with no
      // 'm' after it stays in the text.
      size_t end = text.find('m', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    plain += text[i];
  }
  return plain;
}

// The lead byte tells how many bytes follow, and the mask 0x3F >> extra keeps its payload bits. E2
// 96 88 has two extra bytes: E2 & 0F is 2, adding 16 hex gives 96 hex, and adding 8 gives U+2588.
// The input is taken to be valid UTF-8; a sequence cut off at the end is only kept from reading
// past it.
std::u32string codepoints(std::string_view utf8) {
  std::u32string points;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t point = extra == 0 ? lead : (lead & (0x3F >> extra));
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
      point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    points += point;
    i += static_cast<size_t>(extra) + 1;
  }
  return points;
}

std::vector<std::string> outputlines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    // Without an LF, end is npos and substr() takes the whole rest, which then loses a trailing CR
    // too.
    std::string line(text.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::string> shownbytes(std::string_view bulletin) {
  std::vector<std::string> lines;
  while (!bulletin.empty()) {
    size_t end = bulletin.find('\n');
    std::string_view line = bulletin.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    std::string shown;
    for (size_t i = 0; i < line.size(); ++i) {
      // Skips the code's second byte as well. The line is already split off, so a 03 at its very
      // end takes nothing from the next line.
      if (line[i] == '\x03') ++i;
      else shown += line[i] == '\0' ? ' ' : line[i];
    }
    lines.push_back(shown);
    if (end == std::string_view::npos) break;
    bulletin.remove_prefix(end + 1);
  }
  return lines;
}

std::string glyphbytes(std::string_view utf8) {
  static const std::map<char32_t, char> bytesofglyphs = [] {
    std::map<char32_t, char> table;
    // Counting down lets the lowest byte win where several share a glyph, as later entries
    // overwrite earlier ones. Byte 0 is left out because its glyph is the blank, which must come
    // back as 32, in step with shownbytes().
    for (int byte = 255; byte >= 1; --byte)
      table[cp437glyph(static_cast<unsigned char>(byte))] = static_cast<char>(byte);
    return table;
  }();
  std::string bytes;
  for (char32_t point : codepoints(utf8)) {
    auto found = bytesofglyphs.find(point);
    bytes += found == bytesofglyphs.end() ? '?' : found->second;
  }
  return bytes;
}

}  // namespace corvane::view::testing

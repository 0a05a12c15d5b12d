// The manual pages as a reader sees them, rendered by mandoc and by man: each
// display (.Dl and .Bd -literal: commands, and the messages that the programs
// write) shows whole, as written, so that no word of it is taken for a macro
// and lost, and each message of the message table shows whole in corvane(1).
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "io/messages.h"
#include "support/files.h"
#include "support/manpage.h"
#include "support/process.h"

namespace corvane {
namespace {

const char* const kPages[] = {"man/corvane.1", "man/corvane-users.1", "man/corvane-view.1",
                              "man/corvane-script.5"};

std::string trimmed(const std::string& text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// A renderer, as a shell command that writes the page (its path follows) as
// plain text, wide enough that no display is broken.
struct Renderer {
  const char* name;
  const char* command;
};

const Renderer kRenderers[] = {
    {"mandoc", "mandoc -Tascii -O width=300"},
    {"man", "LC_ALL=C MANWIDTH=300 MAN_KEEP_FORMATTING= man -l"},
};

// The page's rendered lines, blanks trimmed at both ends.
std::vector<std::string> rendered(const Renderer& renderer, const std::string& page) {
  testing::RunResult result = testing::runprogram(
      "sh", {"-c", std::string(renderer.command) + " \"$0\"", page}, testing::RunOptions());
  EXPECT_EQ(result.status, 0) << renderer.name << " " << page << "\n" << result.err;
  std::vector<std::string> lines;
  std::istringstream stream(result.out);
  for (std::string line; std::getline(stream, line);) lines.push_back(trimmed(line));
  return lines;
}

std::vector<const Renderer*> availablerenderers() {
  std::vector<const Renderer*> available;
  for (const Renderer& renderer : kRenderers)
    if (testing::commandworks(std::string("command -v ") + renderer.name))
      available.push_back(&renderer);
  return available;
}

// Whether a rendered line is the text, or begins with it followed by the
// gap that parts a list's tag from its body.
bool shownwhole(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line == text || line.starts_with(text + "  ")) return true;
  return false;
}

TEST(RenderedPages, DisplaysShowAsWritten) {
  std::vector<const Renderer*> renderers = availablerenderers();
  if (renderers.empty()) GTEST_SKIP() << "neither mandoc nor man is installed";
  for (const char* page : kPages) {
    const std::string path = std::string(CORVANE_SOURCE_DIR) + "/" + page;
    std::vector<testing::ManDisplay> displays = testing::mandisplays(testing::readfile(path));
    EXPECT_FALSE(displays.empty()) << page << " has no display";
    for (const Renderer* renderer : renderers) {
      std::set<std::string> lines;
      for (const std::string& line : rendered(*renderer, path)) lines.insert(line);
      for (const testing::ManDisplay& display : displays) {
        std::istringstream text(testing::manunescaped(display.text));
        for (std::string line; std::getline(text, line);) {
          if (trimmed(line).empty()) continue;
          EXPECT_TRUE(lines.count(trimmed(line)))
              << page << ":" << display.line << ": " << renderer->name << " does not show '"
              << trimmed(line) << "'";
        }
      }
    }
  }
}

TEST(RenderedPages, EveryMessageShowsWholeInCorvane1) {
  std::vector<const Renderer*> renderers = availablerenderers();
  if (renderers.empty()) GTEST_SKIP() << "neither mandoc nor man is installed";
  for (const Renderer* renderer : renderers) {
    std::vector<std::string> lines =
        rendered(*renderer, std::string(CORVANE_SOURCE_DIR) + "/man/corvane.1");
    for (const Message& message : messages())
      EXPECT_TRUE(shownwhole(lines, message.text)) << renderer->name << ": " << message.text;
  }
}

}  // namespace
}  // namespace corvane

// The web page in a real headless browser: every frame line renders at the
// same width, the frame's corners and edges line up without gaps, and the
// page's text is the bulletin's text in UTF-8. Skips where no chromium is
// installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "io/cp437.h"
#include "support/files.h"
#include "support/view/samplebulletin.h"
#include "support/view/viewhelpers.h"

namespace corvane::view::testing {
namespace {

using corvane::testing::readfile;
using corvane::testing::TempDir;
using corvane::testing::writefile;

// Measures every line of the page's <pre> once the fonts are loaded, and
// writes the figures into the page for --dump-dom to show: per line its
// number, glyph count, box left and right, then the left and right of its
// first frame glyph (column 1) and of its last glyph; and the <pre>'s
// innerText, URI-encoded.
constexpr char kMeasureScript[] = R"(<script>
document.fonts.ready.then(function () {
  var pre = document.querySelector('pre.bulletin');
  var walker = document.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
  var lines = [[]], node;
  while ((node = walker.nextNode())) {
    for (var i = 0; i < node.data.length; i++) {
      if (node.data[i] === '\n') lines.push([]);
      else lines[lines.length - 1].push([node, i]);
    }
  }
  function box(from, to) {
    var range = document.createRange();
    range.setStart(from[0], from[1]);
    range.setEnd(to[0], to[1] + 1);
    return range.getBoundingClientRect();
  }
  var out = [];
  lines.forEach(function (chars, number) {
    if (chars.length < 2) return;
    var whole = box(chars[0], chars[chars.length - 1]);
    var first = box(chars[1], chars[1]);
    var last = box(chars[chars.length - 1], chars[chars.length - 1]);
    out.push(['L', number, chars.length, whole.left, whole.right, first.left, first.right,
              first.top, first.bottom, last.left, last.right, last.top, last.bottom].join(' '));
  });
  out.push('T ' + encodeURIComponent(pre.innerText));
  var result = document.createElement('pre');
  result.id = 'measured';
  result.textContent = out.join('\n');
  document.body.appendChild(result);
});
</script>
)";

// Layout positions come in 1/64 px steps and each colour span may round one
// step; a glyph of another width would be off by a pixel or more.
constexpr double kPixelTolerance = 0.5;

struct LineBox {
  int number = 0, glyphs = 0;
  double left = 0, right = 0;
  double firstleft = 0, firstright = 0, firsttop = 0, firstbottom = 0;
  double lastleft = 0, lastright = 0, lasttop = 0, lastbottom = 0;
};

struct Measured {
  std::vector<LineBox> lines;
  std::string innertext;
};

std::string findonpath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    std::string candidate = dir + "/" + program;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// Chromium with the flags that a closed network needs and a fresh profile.
RunResult runchromium(const std::string& chromium, const std::string& profile,
                      const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"--headless",
                                   "--disable-gpu",
                                   "--disable-quic",
                                   "--no-first-run",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--user-data-dir=" + profile};
  if (geteuid() == 0) args.push_back("--no-sandbox");
  args.insert(args.end(), extra.begin(), extra.end());
  RunOptions options;
  options.timeoutseconds = 120;
  return corvane::testing::runprogram(chromium, args, options);
}

std::string uridecode(const std::string& text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      bytes += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

Measured parsemeasured(const std::string& dom) {
  Measured measured;
  size_t start = dom.find("<pre id=\"measured\">");
  size_t end = dom.find("</pre>", start);
  if (start == std::string::npos || end == std::string::npos) return measured;
  std::stringstream text(dom.substr(start + 19, end - start - 19));
  std::string row;
  while (std::getline(text, row)) {
    std::stringstream fields(row);
    std::string kind;
    fields >> kind;
    if (kind == "T") {
      std::string encoded;
      fields >> encoded;
      measured.innertext = uridecode(encoded);
      continue;
    }
    LineBox line;
    fields >> line.number >> line.glyphs >> line.left >> line.right >> line.firstleft >>
        line.firstright >> line.firsttop >> line.firstbottom >> line.lastleft >> line.lastright >>
        line.lasttop >> line.lastbottom;
    measured.lines.push_back(line);
  }
  return measured;
}

// The bulletin's shown bytes as UTF-8 glyphs, one LF-ended line each.
std::string bulletintext(const std::string& bulletin) {
  std::string text;
  for (const std::string& line : shownbytes(bulletin)) {
    for (char byte : line) appendglyph(text, static_cast<unsigned char>(byte));
    text += '\n';
  }
  return text;
}

class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chromium = findonpath("chromium");
    if (chromium.empty()) chromium = findonpath("chromium-browser");
    if (chromium.empty())
      GTEST_SKIP() << "no chromium on PATH: install Debian's chromium and fonts-dejavu-core "
                      "to check the page in a browser";
    writefile(dir.file("sample.bul"), representativebulletin());
    RunResult made = runview({"--html", dir.file("sample.bul"), "-o", dir.file("page.html")});
    ASSERT_EQ(made.status, 0) << made.err;
  }

  std::string chromium;
  TempDir dir;
};

TEST_F(BrowserTest, FrameIsClosedAndStraightAndTextIsTheBulletins) {
  std::string page = readfile(dir.file("page.html"));
  size_t bodyend = page.find("</body>");
  ASSERT_NE(bodyend, std::string::npos);
  writefile(dir.file("measure.html"),
            page.substr(0, bodyend) + kMeasureScript + page.substr(bodyend));
  RunResult dumped = runchromium(chromium, dir.file("profile-dump"),
                                 {"--dump-dom", "--virtual-time-budget=5000",
                                  "--window-size=900,700", "file://" + dir.file("measure.html")});
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  Measured measured = parsemeasured(dumped.out);

  // Title lines 3-7, twelve body lines, footer lines 1-2: 19 frame lines.
  ASSERT_EQ(measured.lines.size(), 19u) << dumped.out;
  const LineBox& top = measured.lines.front();
  const LineBox& bottom = measured.lines.back();
  EXPECT_GT(top.right - top.left, 79 * 5.0);
  for (size_t i = 0; i < measured.lines.size(); ++i) {
    const LineBox& line = measured.lines[i];
    EXPECT_EQ(line.glyphs, 79) << "line " << line.number;
    EXPECT_NEAR(line.right - line.left, top.right - top.left, kPixelTolerance)
        << "line " << line.number;
    // The left edge and the right edge each form one straight column.
    EXPECT_NEAR(line.firstleft, top.firstleft, kPixelTolerance) << "line " << line.number;
    EXPECT_NEAR(line.lastright, top.lastright, kPixelTolerance) << "line " << line.number;
    // Each edge glyph reaches the one below it: no gap in the vertical lines.
    if (i + 1 < measured.lines.size()) {
      EXPECT_GE(line.firstbottom + kPixelTolerance, measured.lines[i + 1].firsttop)
          << "line " << line.number;
      EXPECT_GE(line.lastbottom + kPixelTolerance, measured.lines[i + 1].lasttop)
          << "line " << line.number;
    }
  }
  // The corners meet: top-left over bottom-left, top-right over bottom-right.
  EXPECT_NEAR(bottom.firstleft, top.firstleft, kPixelTolerance);
  EXPECT_NEAR(bottom.firstright, top.firstright, kPixelTolerance);
  EXPECT_NEAR(bottom.lastright, top.lastright, kPixelTolerance);
  EXPECT_NEAR(bottom.lastleft, top.lastleft, kPixelTolerance);

  EXPECT_EQ(measured.innertext, bulletintext(representativebulletin()));
}

TEST_F(BrowserTest, ScreenshotIsAPictureOfTheWindow) {
  std::string picture = dir.file("page.png");
  RunResult shot = runchromium(chromium, dir.file("profile-shot"),
                               {"--screenshot=" + picture, "--window-size=820,480",
                                "--hide-scrollbars", "file://" + dir.file("page.html")});
  ASSERT_EQ(shot.status, 0) << shot.err;
  std::string png = readfile(picture);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  auto bigendian = [&](size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(bigendian(16), 820u);
  EXPECT_EQ(bigendian(20), 480u);
}

}  // namespace
}  // namespace corvane::view::testing

// The readers of the boards' colour codes, one small state machine per set,
// their colours taken from the sets' tables.
#include "page/codereader.h"

#include "io/ascii.h"

namespace corvane {

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kCtrlA = 0x01;
constexpr unsigned char kCtrlC = 0x03;
constexpr unsigned char kCtrlV = 0x16;

// Longer ESC [ sequences are no colour codes; they are left out.
constexpr size_t kLongestSequence = 32;

// The PC colour of each SGR colour number 0-7 (ANSI's order: red before blue).
constexpr int kSgrColours[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool islineend(unsigned char byte) { return byte == '\r' || byte == '\n'; }
bool isdecimal(unsigned char byte) { return byte >= '0' && byte <= '9'; }

// The low colour (0-7) whose Ctrl-A code ends in the letter, or -1.
int ctrlacolour(unsigned char letter) {
  letter = static_cast<unsigned char>(asciiupper(static_cast<char>(letter)));
  for (int colour = 0; colour < 8; ++colour)
    if (static_cast<unsigned char>(colourcode(CodeSet::ctrla, colour).back()) == letter)
      return colour;
  return -1;
}

// The PC colour whose code is the whole text, or -1.
int colourwithcode(CodeSet set, std::string_view code) {
  for (int colour = 0; colour < kPcColours; ++colour)
    if (colourcode(set, colour) == code) return colour;
  return -1;
}

// An SGR parameter's number (an empty one is 0), or -1 for one that is no
// number or too long to be one that counts.
int sgrnumber(std::string_view text) {
  if (text.size() > 5) return -1;
  int number = 0;
  for (char c : text) {
    if (!isdecimal(c)) return -1;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

void CodeReader::take(unsigned char byte, CodeSink& sink) {
  if (held_.empty()) begin(byte, sink);
  else carryon(byte, sink);
}

void CodeReader::finish(CodeSink& sink) {
  if (set_ == CodeSet::pipe) releasepipe(sink);
  held_.clear();
}

// A byte outside any code: the start of one, or text.
void CodeReader::begin(unsigned char byte, CodeSink& sink) {
  static constexpr struct {
    CodeSet set;
    unsigned char first;
  } kStarts[] = {{CodeSet::ansi, kEscape},
                 {CodeSet::ctrla, kCtrlA},
                 {CodeSet::pipe, '|'},
                 {CodeSet::heart, kCtrlC},
                 {CodeSet::avatar, kCtrlV}};
  for (const auto& start : kStarts) {
    if (start.set == set_ && start.first == byte) {
      held_ += static_cast<char>(byte);
      return;
    }
  }
  sink.text(byte);
}

void CodeReader::carryon(unsigned char byte, CodeSink& sink) {
  bool cutoff = islineend(byte) && !(set_ == CodeSet::avatar && held_.size() == 2);
  if (cutoff && set_ != CodeSet::pipe) {
    held_.clear();
    sink.text(byte);
    return;
  }
  switch (set_) {
    case CodeSet::ansi: ansi(byte, sink); break;
    case CodeSet::ctrla: ctrla(byte, sink); break;
    case CodeSet::pipe: pipe(byte, sink); break;
    case CodeSet::heart: heart(byte, sink); break;
    case CodeSet::avatar: avatar(byte, sink); break;
    case CodeSet::vbbs: sink.text(byte); break;
  }
}

// ESC, then [ and the parameters up to the final byte (40-7E hex); a byte
// that no sequence holds ends it, and is taken anew.
void CodeReader::ansi(unsigned char byte, CodeSink& sink) {
  bool outside = byte < 0x20 || byte > 0x7E || (held_.size() == 1 && byte != '[');
  if (outside || held_.size() == kLongestSequence) {
    held_.clear();
    take(byte, sink);
    return;
  }
  held_ += static_cast<char>(byte);
  if (held_.size() == 2 || byte < 0x40) return;
  if (byte == 'm') setsgr(sink);
  held_.clear();
}

// The parameters of ESC [ ... m, one by one; an empty one is 0.
void CodeReader::setsgr(CodeSink& sink) {
  std::string_view parameters = std::string_view(held_).substr(2, held_.size() - 3);
  while (true) {
    size_t end = parameters.find(';');
    std::string_view text = parameters.substr(0, end);
    int number = sgrnumber(text);
    if (number == 0) base_ = kPlainColour, high_ = false, brightsgr_ = false;
    else if (number == 1) high_ = true;
    else if (number == 22) high_ = false;
    else if (number == 39) base_ = kPlainColour, brightsgr_ = false;
    else if (number >= 30 && number <= 37) base_ = kSgrColours[number - 30], brightsgr_ = false;
    else if (number >= 90 && number <= 97) base_ = kSgrColours[number - 90], brightsgr_ = true;
    if (end == std::string_view::npos) break;
    parameters.remove_prefix(end + 1);
  }
  sink.colour(base_ + (high_ || brightsgr_ ? 8 : 0));
}

void CodeReader::ctrla(unsigned char byte, CodeSink& sink) {
  held_.clear();
  int colour = ctrlacolour(byte);
  if (colour >= 0) base_ = colour;
  else if (byte == 'H' || byte == 'h') high_ = true;
  else if (byte == 'N' || byte == 'n') base_ = kPlainColour, high_ = false;
  else return;
  showcolour(sink);
}

void CodeReader::showcolour(CodeSink& sink) { sink.colour(base_ + (high_ ? 8 : 0)); }

// | and two digits; what breaks off is text, and the breaking byte is taken
// anew (it may begin a code).
void CodeReader::pipe(unsigned char byte, CodeSink& sink) {
  if (!isdecimal(byte)) {
    releasepipe(sink);
    take(byte, sink);
    return;
  }
  held_ += static_cast<char>(byte);
  if (held_.size() < 3) return;
  int colour = colourwithcode(CodeSet::pipe, held_);
  int number = (held_[1] - '0') * 10 + (held_[2] - '0');
  if (colour >= 0) sink.colour(colour);
  else if (number > 23) releasepipe(sink);
  held_.clear();
}

void CodeReader::releasepipe(CodeSink& sink) {
  for (char c : held_) sink.text(static_cast<unsigned char>(c));
  held_.clear();
}

void CodeReader::heart(unsigned char byte, CodeSink& sink) {
  held_.clear();
  sink.colour(isdecimal(byte) ? heartcolour(byte - '0') : heartcolour(0));
}

// Ctrl-V Ctrl-A and the attribute.
void CodeReader::avatar(unsigned char byte, CodeSink& sink) {
  if (held_.size() == 1 && byte != kCtrlA) {
    held_.clear();
    return;
  }
  if (held_.size() == 1) {
    held_ += static_cast<char>(byte);
    return;
  }
  held_.clear();
  sink.colour(byte & 0x0F);
}

}  // namespace corvane

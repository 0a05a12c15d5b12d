// Escaping text for messages. The text is read as UTF-8: a well-formed
// sequence passes whole, a stray byte is shown as what it is.
#include "cli/quoting.h"

namespace corvane {

namespace {

// The well-formed UTF-8 sequences (RFC 3629): by lead byte, the number of
// bytes that follow and the range of the first of them; every later one is
// 80..BF. Overlong forms, surrogates and code points beyond U+10FFFF have no
// row and are stray bytes.
struct SequenceForm {
  unsigned char leadfirst, leadlast;
  int followers;
  unsigned char secondfirst, secondlast;
};

constexpr SequenceForm kSequenceForms[] = {
    {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF}, {0xE1, 0xEC, 2, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x80, 0xBF}, {0xF0, 0xF0, 3, 0x90, 0xBF},
    {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
};

unsigned char byteat(std::string_view text, size_t at) {
  return static_cast<unsigned char>(text[at]);
}

// The length of the well-formed sequence of two or more bytes at `at`, or 0.
size_t sequencelength(std::string_view text, size_t at) {
  unsigned char lead = byteat(text, at);
  for (const SequenceForm& form : kSequenceForms) {
    if (lead < form.leadfirst || lead > form.leadlast) continue;
    size_t length = 1 + static_cast<size_t>(form.followers);
    if (at + length > text.size()) return 0;
    unsigned char second = byteat(text, at + 1);
    if (second < form.secondfirst || second > form.secondlast) return 0;
    for (size_t i = 2; i < length; ++i)
      if (byteat(text, at + i) < 0x80 || byteat(text, at + i) > 0xBF) return 0;
    return length;
  }
  return 0;
}

// A C1 control (U+0080 to U+009F) in UTF-8: C2 followed by 80..9F.
bool isc1control(std::string_view text, size_t at, size_t length) {
  return length == 2 && byteat(text, at) == 0xC2 && byteat(text, at + 1) <= 0x9F;
}

bool isprintableascii(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }

// The escape of one byte, \xNN.
struct Escape {
  char text[4];
};

Escape escapeof(unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return {{'\\', 'x', kHex[byte >> 4], kHex[byte & 15]}};
}

// Hands the text to `out` piece by piece, in order: out(bytes, escaped) with
// either a character that passes unchanged (an ASCII byte or a whole UTF-8
// sequence) or one byte to be shown as its escape.
template <typename Out>
void eachpiece(std::string_view text, const Out& out) {
  size_t at = 0;
  while (at < text.size()) {
    unsigned char byte = byteat(text, at);
    size_t length = isprintableascii(byte) ? 1 : byte >= 0x80 ? sequencelength(text, at) : 0;
    if (length == 0 || isc1control(text, at, length)) {
      // A control byte or a stray byte alone; a C1 control byte by byte.
      size_t escaped = length == 0 ? 1 : length;
      for (size_t i = 0; i < escaped; ++i) out(text.substr(at + i, 1), true);
      at += escaped;
      continue;
    }
    out(text.substr(at, length), false);
    at += length;
  }
}

}  // namespace

std::string shown(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  eachpiece(text, [&](std::string_view piece, bool escaped) {
    if (!escaped) {
      result.append(piece);
      return;
    }
    Escape escape = escapeof(static_cast<unsigned char>(piece[0]));
    result.append(escape.text, sizeof escape.text);
  });
  return result;
}

std::string quoted(std::string_view text) { return "'" + shown(text) + "'"; }

std::string cutquoted(std::string_view text) {
  if (text.size() <= kQuotedBound) return quoted(text);
  size_t cut = 0;
  eachpiece(text, [&](std::string_view piece, bool) {
    size_t at = static_cast<size_t>(piece.data() - text.data());
    if (at + piece.size() <= kQuotedBound && cut == at) cut = at + piece.size();
  });
  return quoted(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

bool multibyteutf8(std::string_view text) {
  bool sequences = false;
  for (size_t at = 0; at < text.size();) {
    if (byteat(text, at) < 0x80) {
      ++at;
      continue;
    }
    size_t length = sequencelength(text, at);
    if (length == 0) return false;
    sequences = true;
    at += length;
  }
  return sequences;
}

size_t writeshown(std::string_view text, char* buffer, size_t room) {
  size_t used = 0;
  bool full = false;
  eachpiece(text, [&](std::string_view piece, bool escaped) {
    Escape escape = escaped ? escapeof(static_cast<unsigned char>(piece[0])) : Escape{};
    std::string_view bytes = escaped ? std::string_view(escape.text, sizeof escape.text) : piece;
    full = full || bytes.size() > room - used;
    if (full) return;
    bytes.copy(buffer + used, bytes.size());
    used += bytes.size();
  });
  return used;
}

std::string shellword(std::string_view text) {
  bool escapes = false;
  eachpiece(text, [&](std::string_view, bool escaped) { escapes = escapes || escaped; });
  if (!escapes) {
    std::string word = "'";
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
  }
  std::string word = "$'";
  eachpiece(text, [&](std::string_view piece, bool escaped) {
    if (escaped) {
      Escape escape = escapeof(static_cast<unsigned char>(piece[0]));
      word.append(escape.text, sizeof escape.text);
    } else if (piece == "'" || piece == "\\") {
      word += '\\';
      word += piece;
    } else {
      word += piece;
    }
  });
  return word + "'";
}

}  // namespace corvane

// The SAUCE 00 record that ANSI-art files carry at their end, as the public
// SAUCE layout gives it: after the art, the end-of-file byte 1A and 128 bytes
// (no comment block). Numbers are little-endian; the three texts are
// space-padded, the font's name NUL-padded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane::view {

struct SauceRecord {
  std::string title;      // code-page-437 text, at most kTitleWidth bytes
  std::string author;     // at most kNameWidth
  std::string group;      // at most kNameWidth
  std::string date;       // CCYYMMDD
  uint32_t filesize = 0;  // the bytes before the 1A
  uint8_t datatype = 0;
  uint8_t filetype = 0;
  uint16_t tinfo1 = 0;
  uint16_t tinfo2 = 0;
  uint16_t tinfo3 = 0;
  uint16_t tinfo4 = 0;
  uint8_t comments = 0;
  uint8_t tflags = 0;
  std::string tinfos;  // at most kFontNameWidth bytes
};

namespace sauce {
constexpr size_t kRecordSize = 128;
constexpr size_t kTitleWidth = 35;
constexpr size_t kNameWidth = 20;
constexpr size_t kFontNameWidth = 22;
constexpr uint8_t kCharacterData = 1;
constexpr uint8_t kAnsiFile = 1;
// TFlags: letter spacing in bits 1-2 (01 for an 8-pixel font, 10 for a
// 9-pixel one); iCE colours (bit 0) and the aspect ratio (bits 3-4) clear.
constexpr uint8_t kEightPixelLetters = 1 << 1;
constexpr uint8_t kNinePixelLetters = 2 << 1;
}  // namespace sauce

// The byte 1A and the record's 128 bytes. A text longer than its field is
// cut to it.
std::string saucebytes(const SauceRecord& record);

}  // namespace corvane::view

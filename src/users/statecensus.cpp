// The state census and its scratch file. Every new code is written to the
// scratch file as the next record; which codes are already there is known
// from a bitmap of the codes written, so a user costs one lookup instead of
// a read of every stored record. The file's older records beyond those
// written are never looked at.
#include "users/statecensus.h"

#include <bitset>

#include "io/channel_numbers.h"
#include "io/channels.h"
#include "io/closing.h"
#include "io/deletefile.h"
#include "io/field.h"
#include "io/recordfile.h"
#include "io/trim.h"
#include "page/countsentence.h"
#include "page/numtext.h"
#include "page/storesingle.h"
#include "page/wholenumber.h"
#include "users/userfile.h"

namespace corvane {

namespace {

constexpr int kCodeLength = 2;

bool iscodebyte(unsigned char byte) { return byte >= 65 && byte <= 122; }

// The codes written so far. A code has no zero byte, so its two bytes
// (the second 0 for a one-byte code, both 0 for the empty code) index it.
class CodeSet {
 public:
  // True when the code was not in the set before.
  bool insert(std::string_view code) {
    size_t index = 0;
    for (unsigned char byte : code) index = index << 8 | byte;
    if (code.size() == 1) index <<= 8;
    if (seen_.test(index)) return false;
    seen_.set(index);
    return true;
  }

 private:
  std::bitset<1 << 16> seen_;
};

// A code held in place, so that a user's costs no allocation.
struct Code {
  char bytes[kCodeLength];
  size_t length = 0;

  std::string_view text() const { return {bytes, length}; }
};

Code codeof(std::string_view field) {
  size_t length = trimblanks(field).size();
  Code code;
  for (size_t i = 0; i < length && i < field.size() && code.length < kCodeLength; ++i) {
    if (iscodebyte(static_cast<unsigned char>(field[i]))) code.bytes[code.length++] = field[i];
  }
  return code;
}

// The scratch file is there only while the census runs: a signal that ends
// the process meanwhile removes it as the census would have. Once the census
// is over, by its end or by a failure (which leaves the file as it was), it
// is no longer noted.
class ScratchNote {
 public:
  explicit ScratchNote(host::FileSystem& files) : files_(files) {
    const OpenFile* file = channelfile(kScratchChannel);
    if (file == nullptr) return;
    std::string path = file->file ? file->file->path() : "";
    if (!path.empty()) note_ = files_.noteleftover(host::kAtWorkingDirectory, path);
  }
  ~ScratchNote() { files_.forgetleftover(note_); }
  ScratchNote(const ScratchNote&) = delete;
  ScratchNote& operator=(const ScratchNote&) = delete;

 private:
  host::FileSystem& files_;
  int note_ = -1;
};

void writecode(float record, std::string_view code) {
  unsigned char buffer[kCodeLength];
  setfield(buffer, kCodeLength, code);
  writerecord(kScratchChannel, numlong(record), buffer, kCodeLength);
}

}  // namespace

std::string statecode(std::string_view field) { return std::string(codeof(field).text()); }

void keyword::statestat(host::Host& host) {
  openscratchfile(host, kScratchChannel, kScratchFileName, kCodeLength);
  const ScratchNote note(host.files);
  CodeSet written;
  float codes = 0;
  walkusers(kFirstUserRecord, [&](int64_t, const UserRecord& record) {
    Code code = codeof(record.textview(kUserFields[kStateField]));
    if (!written.insert(code.text())) return;
    codes = countup(codes);
    writecode(codes, code.text());
  });
  closefile(kScratchChannel);
  deletefile(host, kScratchFileName);
  countsentence(codes, "\x03TPeople from\x03S" + numtext(codes) + " \x03Tstates call this BBS.",
                "\x03TPeople from only \x03S1 \x03Tstate call this BBS.",
                "\x03TNobody calls this BBS!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
}

}  // namespace corvane

// Building the conversion command: the file's bytes are read through its
// open file from the start, leaving its position where it was.
#include "run/mendingcommands.h"

#include <algorithm>

#include "cli/quoting.h"
#include "host/file.h"
#include "io/openfile.h"

namespace corvane {

namespace {

// The bytes that make unix2dos take a file for binary and skip it.
bool isbinarybyte(unsigned char byte) {
  return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\f' && byte != '\r';
}

// Whether the file holds such a byte anywhere; a read that fails says yes
// (-f converts a text file all the same).
bool holdsbinary(host::File& file) {
  unsigned char block[16384];
  for (uint64_t offset = 0;;) {
    int error = 0;
    long count = file.read(block, sizeof block, offset, error);
    if (count < 0) return true;
    if (count == 0) return false;
    for (long i = 0; i < count; ++i)
      if (isbinarybyte(block[i])) return true;
    offset += static_cast<uint64_t>(count);
  }
}

// The file's own path: a link's target, since unix2dos skips links.
std::string convertedpath(host::FileSystem& files, const std::string& hostpath) {
  host::FileInfo info;
  host::EntryInfo entry;
  int error = 0;
  if (!files.statpath(hostpath, info, entry, error) || !entry.symlink) return hostpath;
  std::string target = files.realpath(hostpath, error);
  return target.empty() ? hostpath : target;
}

// Where the bytes may be cut so that no UTF-8 sequence (at most 4 bytes) is:
// after the last ASCII byte or before the last lead byte, found among the
// last 4 bytes; past them, at the end.
size_t cutbeforesequence(std::string_view bytes) {
  constexpr size_t kLongestSequence = 4;
  for (size_t at = bytes.size(); at > 0 && bytes.size() - at < kLongestSequence; --at) {
    unsigned char byte = static_cast<unsigned char>(bytes[at - 1]);
    if (byte < 0x80) return at;
    if (byte >= 0xC0) return at - 1;
  }
  return bytes.size();
}

}  // namespace

std::string conversioncommand(host::FileSystem& files, const OpenFile& file) {
  if (!file.identity.regular || file.hostpath.empty() || !file.file) return "";
  std::string command = "unix2dos ";
  if (holdsbinary(*file.file)) command += "-f ";
  return command + shellword(convertedpath(files, file.hostpath));
}

bool writteninutf8(const OpenFile& file) {
  if (!file.identity.regular || !file.file) return false;
  char block[16384];
  std::string pending;  // a sequence that the last block may have cut, and the next block
  bool sequences = false;
  for (uint64_t offset = 0;;) {
    int error = 0;
    long count = file.file->read(block, sizeof block, offset, error);
    if (count < 0) return false;
    offset += static_cast<uint64_t>(count);
    pending.append(block, static_cast<size_t>(count));
    size_t end = count == 0 ? pending.size() : cutbeforesequence(pending);
    std::string_view part = std::string_view(pending).substr(0, end);
    bool high = std::any_of(part.begin(), part.end(),
                            [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (high && !multibyteutf8(part)) return false;
    sequences = sequences || high;
    pending.erase(0, end);
    if (count == 0) return sequences;
  }
}

std::string recodingcommand(const std::string& hostpath) {
  std::string text = shellword(hostpath), recoded = shellword(hostpath + ".cp437");
  return "iconv -f UTF-8 -t CP437 " + text + " > " + recoded + " && cat " + recoded + " > " + text +
         " && rm " + recoded;
}

}  // namespace corvane

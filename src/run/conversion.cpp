// Building the conversion command: the file's bytes are read through its
// open handle from the start, leaving its position where it was.
#include "run/conversion.h"

#include "cli/quoting.h"
#include "host/system.h"
#include "io/openfile.h"

namespace corvane {

namespace {

// The bytes that make unix2dos take a file for binary and skip it.
bool isbinarybyte(unsigned char byte) {
  return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\f' && byte != '\r';
}

// Whether the file holds such a byte anywhere; a read that fails says yes
// (-f converts a text file all the same).
bool holdsbinary(int fd) {
  unsigned char block[16384];
  for (uint64_t offset = 0;;) {
    int error = 0;
    long count = host::system().read(fd, block, sizeof block, offset, error);
    if (count < 0) return true;
    if (count == 0) return false;
    for (long i = 0; i < count; ++i)
      if (isbinarybyte(block[i])) return true;
    offset += static_cast<uint64_t>(count);
  }
}

// The file's own path: a link's target, since unix2dos skips links.
std::string convertedpath(const std::string& hostpath) {
  host::FileInfo info;
  host::EntryInfo entry;
  int error = 0;
  if (!host::system().statpath(hostpath, info, entry, error) || !entry.symlink) return hostpath;
  std::string target = host::system().realpath(hostpath, error);
  return target.empty() ? hostpath : target;
}

}  // namespace

std::string conversioncommand(const OpenFile& file) {
  if (!file.identity.regular || file.hostpath.empty() || !file.handle.valid()) return "";
  std::string command = "unix2dos ";
  if (holdsbinary(file.handle.get())) command += "-f ";
  return command + shellword(convertedpath(file.hostpath));
}

}  // namespace corvane

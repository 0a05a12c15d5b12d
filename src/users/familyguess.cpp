// Reading the signs of each family's user file.
#include "users/familyguess.h"

#include <algorithm>
#include <string_view>

#include "host/file.h"
#include "io/ascii.h"
#include "io/resolve.h"
#include "users/families.h"

namespace corvane {

namespace {

using Bytes = std::vector<unsigned char>;

// Record n (from 0) of the file, or empty when it cannot be read whole.
Bytes recordat(host::File& file, int length, uint64_t n) {
  Bytes bytes(static_cast<size_t>(length));
  int error = 0;
  long count = file.read(bytes.data(), bytes.size(), n * static_cast<uint64_t>(length), error);
  if (count != static_cast<long>(bytes.size())) bytes.clear();
  return bytes;
}

bool allzero(const Bytes& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](unsigned char byte) { return byte == 0; });
}

// A text decoder's bytes as the family writes them: a Pascal length within
// its width, a C text ended within its width.
bool wellformed(const Decoder& decoder, const Bytes& record) {
  if (decoder.source != Source::kRecord) return true;
  const unsigned char* at = record.data() + decoder.offset;
  if (decoder.encoding == Encoding::kPascal) return at[0] <= decoder.width;
  if (decoder.encoding == Encoding::kCText)
    return std::find(at, at + decoder.width, 0) != at + decoder.width;
  return true;
}

// A Synchronet line: ended by its LF, its first field the user's number.
bool numberedline(const Bytes& record, int number) {
  std::string_view line(reinterpret_cast<const char*>(record.data()), record.size());
  return line.back() == '\n' && line.substr(0, line.find('\t')) == std::to_string(number);
}

// The first user's record: whole records, every text well formed.
bool plausible(const Family& family, host::File& file, uint64_t size) {
  const uint64_t length = static_cast<uint64_t>(family.recordlength);
  if (size % length != 0 || size / length <= static_cast<uint64_t>(family.firstrecord))
    return false;
  Bytes first = recordat(file, family.recordlength, static_cast<uint64_t>(family.firstrecord));
  if (first.empty()) return false;
  if (family.form == RecordForm::kTabLine) return numberedline(first, 1);
  const FamilyFields& fields = family.fields;
  return wellformed(fields.name, first) && wellformed(fields.state, first) &&
         wellformed(fields.statefallback, first) && wellformed(fields.birth, first);
}

// CRC-32 (the zlib polynomial) from 0xFFFFFFFF, without the final inversion,
// as USERSIDX.BBS keeps the upper-cased names.
uint32_t indexchecksum(std::string_view text) {
  uint32_t crc = 0xFFFFFFFF;
  for (char byte : text) {
    crc ^= static_cast<unsigned char>(asciiupper(byte));
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return crc;
}

uint32_t littleendian32(const unsigned char* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// A host entry of the directory spelt as the name in any case, "" for none.
std::string entryof(host::FileSystem& files, const std::string& directory,
                    const std::string& name) {
  int error = 0;
  host::OwnedFile handle = files.opendirectory(host::kAtWorkingDirectory, directory, error);
  if (!handle) return "";
  return findentry(files, handle.get(), name, error);
}

// The host path of the family's file below the directory, each component
// found in any case; "" when there is none.
std::string familypath(host::FileSystem& files, const std::string& directory,
                       std::string_view filename) {
  std::string path = directory;
  while (!filename.empty()) {
    size_t separator = filename.find('\\');
    std::string entry = entryof(files, path, std::string(filename.substr(0, separator)));
    if (entry.empty()) return "";
    path = host::joinedhostpath(path, entry);
    filename = separator == std::string_view::npos ? "" : filename.substr(separator + 1);
  }
  return path;
}

// A regular file opened for reading and its size; no file for none.
struct ReadFile {
  host::OwnedFile handle;
  uint64_t size = 0;
};

ReadFile openforreading(host::FileSystem& files, const std::string& path) {
  int error = 0;
  ReadFile file;
  file.handle = files.openfile(host::kAtWorkingDirectory, path, {}, error);
  host::FileInfo info;
  if (file.handle && file.handle->stat(info, error) && info.regular) file.size = info.size;
  else file.handle.reset();
  return file;
}

// USERSIDX.BBS beside the file: 8 bytes a user, the first the checksum of
// the first user's name.
bool indexmatches(host::FileSystem& files, host::File& file, uint64_t size,
                  const std::string& directory) {
  const Family& family = kRemoteAccess;
  ReadFile index = openforreading(files, familypath(files, directory, "USERSIDX.BBS"));
  const uint64_t users = size / static_cast<uint64_t>(family.recordlength);
  if (!index.handle || index.size != 8 * users || users == 0) return false;
  Bytes first = recordat(file, family.recordlength, 0);
  Bytes entry = recordat(*index.handle, 8, 0);
  if (first.empty() || entry.empty() || first[0] > family.fields.name.width) return false;
  std::string_view name(reinterpret_cast<const char*>(first.data() + 1), first[0]);
  return littleendian32(entry.data()) == indexchecksum(name);
}

bool wwivsigns(host::FileSystem&, host::File& file, uint64_t size, const std::string&) {
  return plausible(kWwiv, file, size) && allzero(recordat(file, kWwiv.recordlength, 0));
}

bool remoteaccesssigns(host::FileSystem& files, host::File& file, uint64_t size,
                       const std::string& directory) {
  return plausible(kRemoteAccess, file, size) && indexmatches(files, file, size, directory);
}

bool renegadesigns(host::FileSystem&, host::File& file, uint64_t size, const std::string&) {
  if (!plausible(kRenegade, file, size)) return false;
  Bytes zero = recordat(file, kRenegade.recordlength, 0);
  return !zero.empty() && zero[0] > 0 && wellformed(kRenegade.fields.name, zero) && zero[406] > 0;
}

bool mysticsigns(host::FileSystem&, host::File& file, uint64_t size, const std::string&) {
  constexpr unsigned char kMysticPassword[] = {0x02, 0xE8, 0x03, 0x00, 0x00};
  if (!plausible(kMystic, file, size)) return false;
  Bytes first = recordat(file, kMystic.recordlength, 0);
  return std::equal(std::begin(kMysticPassword), std::end(kMysticPassword), first.begin() + 8);
}

bool synchronetsigns(host::FileSystem&, host::File& file, uint64_t size, const std::string&) {
  return plausible(kSynchronet, file, size);
}

// Each family's signs, in the order they are tried, and how they are told.
struct Signs {
  const Family& family;
  bool (*hold)(host::FileSystem& files, host::File& file, uint64_t size,
               const std::string& directory);
  const char* sign;
};

const Signs kSigns[] = {
    {kWwiv, wwivsigns, "its first 1024 bytes are WWIV's unused record 0"},
    {kRemoteAccess, remoteaccesssigns, "USERSIDX.BBS beside it holds the checksums of its names"},
    {kRenegade, renegadesigns, "its first 562 bytes are Renegade's new users' template"},
    {kMystic, mysticsigns, "its records begin with Mystic 1.12's password record"},
    {kSynchronet, synchronetsigns, "its 1000-byte lines are numbered from 1"},
};

// The first family but the one left out whose signs the file has.
FamilyFile signof(host::FileSystem& files, host::File& file, uint64_t size,
                  const std::string& directory, const Family* leftout = nullptr) {
  for (const Signs& signs : kSigns)
    if (&signs.family != leftout && signs.hold(files, file, size, directory))
      return {&signs.family, "", signs.sign};
  return {};
}

bool hassigns(host::FileSystem& files, const Family& family, host::File& file, uint64_t size,
              const std::string& directory) {
  for (const Signs& signs : kSigns)
    if (&signs.family == &family) return signs.hold(files, file, size, directory);
  return false;
}

}  // namespace

std::vector<FamilyFile> familyfilesin(host::FileSystem& files, const std::string& hostdirectory) {
  std::vector<FamilyFile> found;
  for (const Family* family : families()) {
    std::string path = familypath(files, hostdirectory, family->filename);
    if (path.empty()) continue;
    ReadFile file = openforreading(files, path);
    if (file.handle && plausible(*family, *file.handle, file.size))
      found.push_back({family, path, ""});
  }
  return found;
}

std::string vbbsfilein(host::FileSystem& files, const std::string& hostdirectory) {
  std::string path = familypath(files, hostdirectory, "userfile.dat");
  return !path.empty() && openforreading(files, path).handle ? path : "";
}

FamilyFile familyoffile(host::FileSystem& files, host::File& file, uint64_t size,
                        const std::string& hostdirectory) {
  return signof(files, file, size, hostdirectory);
}

FamilyFile otherfamilyoffile(host::FileSystem& files, const Family& chosen, host::File& file,
                             uint64_t size, const std::string& hostdirectory) {
  if (hassigns(files, chosen, file, size, hostdirectory)) return {};
  return signof(files, file, size, hostdirectory, &chosen);
}

}  // namespace corvane

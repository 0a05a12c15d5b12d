// The signs of another family's user file, read from the file named.
#include "otherfamily.h"

#include "cli/quoting.h"
#include "familynote.h"
#include "users/familyguess.h"
#include "users/userrecord.h"

namespace corvane::usertable {

namespace {

// The directory that holds the file at `path`, for the files beside it.
std::string directoryof(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether `size` bytes are the given family's records, users among them.
bool wholerecords(const Family* board, uint64_t size) {
  const uint64_t length =
      static_cast<uint64_t>(board != nullptr ? board->recordlength : kUserRecordLength);
  const uint64_t lead = board != nullptr ? static_cast<uint64_t>(board->firstrecord) : 0;
  return size % length == 0 && size / length > lead;
}

}  // namespace

OtherFamily otherfamily(host::FileSystem& files, const std::string& path, const Family* board) {
  int error = 0;
  host::OwnedFile file = files.openstream(path, host::Stream::read, error);
  host::FileInfo info;
  if (!file || !file->stat(info, error) || !info.regular || info.size == 0 ||
      wholerecords(board, info.size))
    return {};
  FamilyFile other = familyoffile(files, *file, info.size, directoryof(path));
  if (other.family == nullptr || other.family == board) return {};
  return {other.family, shown(path) + " is a " + std::string(other.family->name) + " board's " +
                            std::string(other.family->filename) + ", not " + familyfiletext(board) +
                            " (" + other.sign + ")"};
}

}  // namespace corvane::usertable

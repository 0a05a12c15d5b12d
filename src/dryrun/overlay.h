// The overlay of the dry host: the names and files that the run has changed,
// laid over the real file system, and the lookup of a name through them.
// Shared by the dry host's file system, files and locks; it reaches the
// system only through the real host and the foresight.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"

namespace corvane::dryrun {

using host::Access;
using host::EntryInfo;
using host::FileInfo;
using host::kAtPosition;
using host::kAtWorkingDirectory;
using host::kWaitForever;
using host::LockResult;
using host::OpenMode;
using host::OwnedFile;
using host::Ownership;

struct Node;

// A file by its device and inode; a directory by the same.
using Key = std::pair<uint64_t, uint64_t>;
inline Key keyof(const FileInfo& info) { return {info.device, info.inode}; }

// Told of what cannot be foretold: the words, and whether it is a warning.
using UnforeseeableListener = std::function<void(const std::string& words, bool warning)>;

// Where a name leads: the real directory that holds its last component
// (opened for a name of several components), that directory's identity,
// and the component. A place that could not be found is not `found`.
struct Place {
  bool found = true;
  host::File* directory = kAtWorkingDirectory;  // of the real host
  OwnedFile owned;                              // the directory, when opened for the name
  Key key;
  std::string last;
};

class Overlay {
 public:
  explicit Overlay(host::Host& real);

  // The real host, which is only read and asked.
  host::Host& real() { return real_; }

  // The place of `name` from the real directory `at`.
  Place placeof(host::File* at, const std::string& name, int& error);
  // Where the place leads when it is a symbolic link that the run has not
  // changed: each target looked up again through the overlay, link after
  // link (ELOOP past 40); the place itself for any other.
  Place followed(Place place, int& error);
  // The file the run left at the place, nullptr for none; `removed` when
  // the run took the name away.
  std::shared_ptr<Node> overlaid(const Place& place, bool& removed) const;
  // Gives the place's name to the node, or takes it away (nullptr).
  void setentry(const Place& place, std::shared_ptr<Node> node);
  // The node of a real file that the run has opened for writing, or nullptr.
  std::shared_ptr<Node> changed(const FileInfo& info) const;
  // That node, made at the first open for writing of the real file.
  std::shared_ptr<Node> changednode(const Place& place, const FileInfo& info, int& error);
  // The file an entry names, taken into the overlay; nullptr with ENOENT
  // for none.
  std::shared_ptr<Node> nodeat(const Place& place, int& error);
  // The user who owns the file an entry names, as the dry run has it.
  uint64_t ownerof(const Place& place);
  // The host path of the place's directory.
  std::string directorypath(const Place& place);
  // A directory's listing as the run left it: names it made added, names it
  // took away left out.
  void listed(host::File& directory, std::vector<std::string>& names, int& error) const;
  // A made-up inode number for a file the run creates.
  uint64_t newinode() { return kFirstNewInode + newinodes_++; }

  // Who is told of what cannot be foretold.
  void onunforeseeable(UnforeseeableListener listener) { listener_ = std::move(listener); }
  // Tells it, once for the same words.
  void noteunforeseeable(const std::string& words, bool warning);
  // The file-size limit of the process, in bytes.
  uint64_t filesizelimit() const { return filesizelimit_; }
  // Counts bytes the run has written to files.
  void countwritten(uint64_t bytes) { written_ += bytes; }
  // The bytes the run has written to files so far.
  uint64_t byteswritten() const { return written_; }
  // A byte for a random device.
  unsigned char randombyte() { return static_cast<unsigned char>(random_() >> 16); }

 private:
  // Made-up inode numbers for the files the run creates, far from real ones.
  static constexpr uint64_t kFirstNewInode = uint64_t{1} << 62;

  host::Host& real_;
  // The names that the run has created, renamed or removed, by directory.
  std::map<std::pair<Key, std::string>, std::shared_ptr<Node>> entries_;
  // Real files that the run has opened for writing, by device and inode.
  std::map<Key, std::shared_ptr<Node>> changed_;
  std::set<std::string> notedunforeseeable_;  // the words told so far
  UnforeseeableListener listener_;
  uint64_t filesizelimit_;  // of the process, in bytes
  uint64_t newinodes_ = 0;
  uint64_t written_ = 0;
  std::minstd_rand random_;  // the bytes given for a random device
};

}  // namespace corvane::dryrun

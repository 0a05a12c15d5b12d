// The overlay's lookups: a name through the entries the run changed and
// through symbolic links, and the files the run took into the overlay.
#include "dryrun/overlay.h"

#include <algorithm>
#include <cerrno>

#include "dryrun/drynode.h"
#include "host/foresight.h"

namespace corvane::dryrun {

Overlay::Overlay(host::Host& real)
    : real_(real), filesizelimit_(host::foresight::filesizelimit()) {}

void Overlay::noteunforeseeable(const std::string& words, bool warning) {
  if (listener_ && notedunforeseeable_.insert(words).second) listener_(words, warning);
}

Place Overlay::placeof(host::File* at, const std::string& name, int& error) {
  Place place;
  place.directory = at;
  place.last = name;
  size_t slash = name.rfind('/');
  if (slash != std::string::npos) {
    std::string directory = slash == 0 ? "/" : name.substr(0, slash);
    place.owned = real_.files.opendirectory(at, directory, error);
    if (!place.owned) {
      place.found = false;
      return place;
    }
    place.directory = place.owned.get();
    place.last = name.substr(slash + 1);
  }
  FileInfo info;
  bool known = place.directory == kAtWorkingDirectory
                   ? real_.files.stat(kAtWorkingDirectory, ".", info, error)
                   : place.directory->stat(info, error);
  if (known) place.key = keyof(info);
  return place;
}

// A symbolic link that the run has not changed leads where its target
// leads in the dry run: the target is looked up again, through the overlay,
// so that a link to a file the run has made or removed meets that file.
Place Overlay::followed(Place place, int& error) {
  constexpr int kMostLinks = 40;  // the kernel's limit on links in a lookup
  for (int links = 0; place.found; ++links) {
    bool removed = false;
    if (overlaid(place, removed) != nullptr || removed) return place;
    std::string target;
    int ignored = 0;
    if (!real_.files.linktarget(place.directory, place.last, target, ignored)) return place;
    if (links == kMostLinks || target.empty()) {
      error = links == kMostLinks ? ELOOP : ENOENT;
      Place failed;
      failed.found = false;
      return failed;
    }
    Place next = placeof(place.directory, target, error);
    // A target without a directory of its own stays in the link's.
    if (next.found && next.directory == place.directory) next.owned = std::move(place.owned);
    place = std::move(next);  // the link's own directory, when opened for it, is closed
  }
  return place;
}

std::shared_ptr<Node> Overlay::overlaid(const Place& place, bool& removed) const {
  auto it = entries_.find({place.key, place.last});
  removed = it != entries_.end() && it->second == nullptr;
  return it == entries_.end() ? nullptr : it->second;
}

void Overlay::setentry(const Place& place, std::shared_ptr<Node> node) {
  entries_[{place.key, place.last}] = std::move(node);
}

std::shared_ptr<Node> Overlay::changed(const FileInfo& info) const {
  auto it = changed_.find(keyof(info));
  return it == changed_.end() ? nullptr : it->second;
}

std::string Overlay::directorypath(const Place& place) {
  return place.directory == kAtWorkingDirectory ? real_.surroundings.currentdirectory()
                                                : place.directory->path();
}

std::shared_ptr<Node> Overlay::changednode(const Place& place, const FileInfo& info, int& error) {
  if (std::shared_ptr<Node> node = changed(info)) return node;
  auto node = std::make_shared<Node>();
  node->info = info;
  node->basesize = info.size;
  std::string directory = directorypath(place);
  int ignored = 0;
  node->path = real_.files.realpath(host::joinedhostpath(directory, place.last), ignored);
  if (node->path.empty()) node->path = host::joinedhostpath(directory, place.last);
  node->source = node->path;
  real_.files.ownership(place.directory, place.last, node->ownership, error);
  changed_[keyof(info)] = node;
  return node;
}

std::shared_ptr<Node> Overlay::nodeat(const Place& place, int& error) {
  bool removed = false;
  std::shared_ptr<Node> node = overlaid(place, removed);
  if (node != nullptr) return node;
  FileInfo info;
  if (removed || !real_.files.stat(place.directory, place.last, info, error)) {
    if (removed) error = ENOENT;
    return nullptr;
  }
  return changednode(place, info, error);
}

// The one of a file it made or changed, or the real file's.
uint64_t Overlay::ownerof(const Place& place) {
  bool removed = false;
  if (std::shared_ptr<Node> node = overlaid(place, removed)) return node->ownership.user;
  FileInfo info;
  int error = 0;
  if (real_.files.stat(place.directory, place.last, info, error) && info.regular)
    if (std::shared_ptr<Node> node = changed(info)) return node->ownership.user;
  Ownership ownership;
  if (real_.files.ownership(place.directory, place.last, ownership, error)) return ownership.user;
  return host::foresight::effectiveuser();
}

void Overlay::listed(host::File& directory, std::vector<std::string>& names, int& error) const {
  FileInfo info;
  if (entries_.empty() || !directory.stat(info, error)) return;
  Key key = keyof(info);
  for (const auto& [entry, node] : entries_) {
    if (entry.first != key) continue;
    auto at = std::find(names.begin(), names.end(), entry.second);
    if (node == nullptr && at != names.end()) names.erase(at);
    if (node != nullptr && at == names.end()) names.push_back(entry.second);
  }
}

}  // namespace corvane::dryrun

// The table of 255 channels.
#include "io/channels.h"

#include <array>

namespace corvane {

namespace {

constexpr int kChannels = 255;

std::array<std::unique_ptr<OpenFile>, kChannels + 1>& table() {
  static std::array<std::unique_ptr<OpenFile>, kChannels + 1> channels;
  return channels;
}

}  // namespace

bool validchannel(int channel) { return channel >= 1 && channel <= kChannels; }

OpenFile* channelfile(int channel) { return table()[channel].get(); }

void checkfreechannel(int channel, Where where) {
  if (!validchannel(channel)) fatal(kBadFileNameOrNumber, where);
  if (channelfile(channel) != nullptr) fatal(kFileAlreadyOpen, where);
}

OpenFile& openchannel(int channel, Where where) {
  if (!validchannel(channel) || channelfile(channel) == nullptr)
    fatal(kBadFileNameOrNumber, where);
  return *channelfile(channel);
}

OpenFile& attach(int channel, std::unique_ptr<OpenFile> file) {
  table()[channel] = std::move(file);
  return *table()[channel];
}

void detach(int channel) { table()[channel].reset(); }

bool isopenanywhere(const std::string& path, bool regular, uint64_t device, uint64_t inode,
                    bool textwritersonly) {
  for (int channel = 1; channel <= kChannels; ++channel) {
    const OpenFile* file = channelfile(channel);
    if (file == nullptr) continue;
    if (textwritersonly && file->kind != FileKind::textoutput) continue;
    if (file->path == path) return true;
    if (regular && file->regular && file->device == device && file->inode == inode) return true;
  }
  return false;
}

}  // namespace corvane

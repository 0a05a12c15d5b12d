// The table of channels.
#include "io/channels.h"

#include <array>

#include "io/filewatch.h"

namespace corvane {

namespace {

// Set up before any code runs, so that the lookup made for every record read
// tests no guard.
constinit std::array<std::unique_ptr<OpenFile>, kChannelCount + 1> channels;

std::array<std::unique_ptr<OpenFile>, kChannelCount + 1>& table() { return channels; }

// Frees the channel of a file given up, which leaves it empty; out of the
// lookup's way, which runs for every record read.
[[gnu::cold, gnu::noinline]] OpenFile* dropreleased(std::unique_ptr<OpenFile>& file) {
  file.reset();
  return nullptr;
}

// True when a channel holds a file of the identity, of the kind if one is
// asked for.
bool isheld(const FileIdentity& identity, const FileKind* kind) {
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    const OpenFile* file = channelfile(channel);
    if (file == nullptr || (kind != nullptr && file->kind != *kind)) continue;
    if (file->identity.sameas(identity)) return true;
  }
  return false;
}

}  // namespace

bool validchannel(int channel) { return channel >= 1 && channel <= kChannelCount; }

OpenFile* channelfile(int channel) {
  std::unique_ptr<OpenFile>& file = table()[channel];
  if (file != nullptr && file->released()) [[unlikely]]
    return dropreleased(file);
  return file.get();
}

void checkfreechannel(int channel, Where where) {
  if (!validchannel(channel)) fatal(kBadFileNameOrNumber, where);
  if (channelfile(channel) != nullptr) fatal(kFileAlreadyOpen, where);
}

OpenFile& openchannel(int channel, Where where) {
  OpenFile* file = validchannel(channel) ? channelfile(channel) : nullptr;
  if (file == nullptr) fatal(kBadFileNameOrNumber, where);
  return *file;
}

OpenFile& attach(int channel, std::unique_ptr<OpenFile> file) {
  table()[channel] = std::move(file);
  if (FileWatch* watch = filewatch()) watch->opened(channel, *table()[channel]);
  return *table()[channel];
}

void freechannel(int channel) { table()[channel].reset(); }

bool isopenanywhere(const FileIdentity& identity) { return isheld(identity, nullptr); }

bool iswrittenastext(const FileIdentity& identity) {
  constexpr FileKind kWriter = FileKind::textoutput;
  return isheld(identity, &kWriter);
}

}  // namespace corvane

// Closing channels, one or all, and giving a file up.
#include "io/files.h"

#include "io/channels.h"
#include "io/giveup.h"
#include "io/host.h"
#include "io/hosterrors.h"
#include "io/textflush.h"

namespace corvane {

namespace {

constexpr int kLastChannel = 255;

}  // namespace

void giveup(int channel) {
  OpenFile* file = channelfile(channel);
  if (file == nullptr) return;
  host::closequietly(file->handle);
  detach(channel);
}

void closefile(int channel, Where where) {
  if (!validchannel(channel) || channelfile(channel) == nullptr) return;
  OpenFile& file = *channelfile(channel);
  if (file.kind == FileKind::textoutput) {
    try {
      flushtext(channel, file, where);
    } catch (const FatalError&) {
      giveup(channel);  // a failing close frees its channel all the same
      throw;
    }
  }
  bool chardevice = file.chardevice;
  int error = 0;
  bool closed = host::closefd(file.handle, error);
  detach(channel);
  if (!closed) fatal(hosterror(Operation::close, error, chardevice), where);
}

void closeall(Where where) {
  for (int channel = 1; channel <= kLastChannel; ++channel) closefile(channel, where);
}

}  // namespace corvane

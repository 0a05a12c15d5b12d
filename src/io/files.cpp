// Closing channels, one or all.
#include "io/files.h"

#include "io/channels.h"

namespace corvane {

void closefile(int channel, Where where) {
  if (!validchannel(channel)) return;
  OpenFile* file = channelfile(channel);
  if (file == nullptr) return;
  file->close(where);  // a failure leaves the file given up: its channel is free
  freechannel(channel);
}

void closeall(Where where) {
  for (int channel = 1; channel <= kChannelCount; ++channel) closefile(channel, where);
}

}  // namespace corvane

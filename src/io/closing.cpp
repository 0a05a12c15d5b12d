// Closing channels, one or all.
#include "io/closing.h"

#include "io/channels.h"
#include "io/drives.h"
#include "io/filewatch.h"

namespace corvane {

namespace {

bool anyfileopen() {
  for (int channel = 1; channel <= kChannelCount; ++channel)
    if (channelfile(channel) != nullptr) return true;
  return false;
}

}  // namespace

void closefile(int channel, Where where) {
  if (!validchannel(channel)) return;
  OpenFile* file = channelfile(channel);
  if (file == nullptr) return;
  if (FileWatch* watch = filewatch()) watch->closing(channel, *file);
  file->close(where);  // a failure leaves the file given up: its channel is free
  freechannel(channel);
  if (!anyfileopen())
    releaseworkingdirectoryfile();  // the working directory's, kept while files are open
}

void closeall(Where where) {
  for (int channel = 1; channel <= kChannelCount; ++channel) closefile(channel, where);
  releaseworkingdirectoryfile();
}

}  // namespace corvane

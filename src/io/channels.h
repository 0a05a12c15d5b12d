// The channel table: what each channel from 1 to kChannelCount holds while a
// file is open on it. Shared by the text-file and record-file layers.
#pragma once

#include <memory>

#include "io/fatal.h"
#include "io/openfile.h"

namespace corvane {

constexpr int kChannelCount = 255;

bool validchannel(int channel);

// The file open on the channel, or nullptr. The channel must be valid. A file
// given up is gone from its channel here.
OpenFile* channelfile(int channel);

// Checks a channel for opening: "Bad file name or number" when it is not
// valid, "File already open" when in use.
void checkfreechannel(int channel, Where where);

// The open file of a channel: "Bad file name or number" when the channel is
// not valid or not open.
OpenFile& openchannel(int channel, Where where);

// Puts a new file on a free channel.
OpenFile& attach(int channel, std::unique_ptr<OpenFile> file);

// Frees the channel; a host file its file still holds is closed quietly.
void freechannel(int channel);

// True when a file of this identity is open on any channel.
bool isopenanywhere(const FileIdentity& identity);

// True when a file of this identity is open on a channel that writes it as
// text.
bool iswrittenastext(const FileIdentity& identity);

}  // namespace corvane

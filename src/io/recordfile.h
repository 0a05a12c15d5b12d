// Record files: fixed-length records read and written by record number,
// straight between the file and the caller's buffer, nothing cached.
#pragma once

#include <cstdint>
#include <string_view>

#include "io/fatal.h"

namespace corvane {

// Opens the named file for reading and writing with records of the given
// length; a missing file in an existing directory is created empty.
void openrecordfile(int channel, std::string_view name, int recordlength,
                    Where where = Where::current());

// As openrecordfile, for a scratch file of the run, which must be only itself:
// a name that is a symbolic link, a file with other hard links, or the same
// file as one open on a channel is refused before a byte is written.
void openscratchfile(int channel, std::string_view name, int recordlength,
                     Where where = Where::current());

// The file's length in bytes, as the system knows it now.
uint64_t filelength(int channel, Where where = Where::current());

// Fills size bytes of the buffer from the start of record n (from 1); what
// lies beyond the end of the file reads as zero bytes.
void readrecord(int channel, int64_t n, void* buffer, int size,
                Where where = Where::current());

// Writes size bytes of the buffer to the start of record n (from 1).
void writerecord(int channel, int64_t n, const void* buffer, int size,
                 Where where = Where::current());

}  // namespace corvane

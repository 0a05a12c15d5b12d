// How a system error number becomes the program's error number, by the
// operation that met it.
#pragma once

namespace corvane {

// The operations, in the order of the error table's columns.
enum class Operation {
  openread,    // opening a text file for reading
  openwrite,   // opening or creating a text file for writing
  openrecord,  // opening or creating a record file
  read,
  write,
  close,
  remove,  // deleting a file
};

// Both lookups note the system's error for the explanation of the stop.

// The error number for a failure in the directory part of a name (each
// component opened as a directory).
int directoryerror(Operation operation, int error);

// The error number for a failure of the operation itself. A failure on a
// character device is always "Device I/O error" for transfers and closes.
int hosterror(Operation operation, int error, bool chardevice = false);

// True for the errors that mean the disk took less than it was given.
bool isdiskfull(int error);

}  // namespace corvane

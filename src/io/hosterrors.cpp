// The table of system errors against operations, and its lookup.
#include "io/hosterrors.h"

#include <array>
#include <cerrno>
#include <initializer_list>

#include "io/failurenote.h"
#include "io/fatal.h"

namespace corvane {

namespace {

constexpr size_t kColumns = 7;
using Numbers = std::array<int, kColumns>;
static_assert(static_cast<size_t>(Operation::remove) == kColumns - 1);

// A cell that takes the last row's number ("anything else") for its column.
constexpr int kElse = 0;

struct Row {
  std::array<int, 3> errors;  // the group; unused places are 0
  Numbers numbers;
};

// The table: a row for each group of error numbers, a column for each
// operation in the order of the Operation enum. ENOENT, ENOTDIR and ELOOP in
// the directory part of a name, and any failure on a character device, come
// before the rows of the error numbers.
// clang-format off
//                                 open   open   record
//                                 read   write  file   read   write  close  delete
constexpr Numbers kDirectoryPart  {76,    76,    76,    76,    76,    76,    53};
constexpr Numbers kCharacterDevice{kElse, kElse, kElse, 57,    57,    57,    kElse};
constexpr Row kRows[] = {
    {{EACCES, EPERM},             {75,    75,    75,    75,    75,    75,    75}},
    {{EISDIR},                    {75,    75,    75,    75,    75,    75,    75}},
    {{EROFS},                     {kElse, 70,    70,    kElse, 70,    70,    70}},
    // 67 when creating, 61 when writing
    {{ENOSPC, EDQUOT},            {kElse, 67,    67,    kElse, 61,    61,    kElse}},
    {{EFBIG},                     {kElse, kElse, kElse, kElse, 61,    61,    kElse}},
    {{EIO},                       {57,    57,    57,    57,    57,    57,    57}},
    {{ENOMEDIUM},                 {71,    71,    71,    71,    71,    71,    71}},
    {{EMEDIUMTYPE},               {72,    72,    72,    72,    72,    72,    72}},
    {{ENXIO, ENODEV},             {68,    68,    68,    57,    57,    kElse, kElse}},
    {{ETXTBSY, EBUSY, EAGAIN},    {70,    70,    70,    70,    70,    kElse, kElse}},
    // no handle was free
    {{EMFILE, ENFILE},            {kElse, kElse, kElse, kElse, kElse, kElse, kElse}},
    {{ENOMEM},                    {7,     7,     7,     kElse, kElse, kElse, kElse}},
    {{ENAMETOOLONG},              {64,    64,    64,    kElse, kElse, kElse, 64}},
    // a refused seek in a record transfer
    {{ESPIPE},                    {kElse, kElse, kElse, 63,    63,    kElse, kElse}},
};
constexpr Numbers kAnythingElse   {53,    67,    75,    75,    75,    75,    53};
// clang-format on

// Every number the table gives has a message.
constexpr bool hasmessage(int number) {
  for (const Message& message : kMessageTable)
    if (message.number == number) return true;
  return number == kElse;
}
constexpr bool allhavemessages() {
  for (const Numbers* numbers : {&kDirectoryPart, &kCharacterDevice, &kAnythingElse})
    for (int number : *numbers)
      if (!hasmessage(number)) return false;
  for (const Row& row : kRows)
    for (int number : row.numbers)
      if (!hasmessage(number)) return false;
  return true;
}
static_assert(allhavemessages());

int cell(const Numbers& numbers, Operation operation) {
  int number = numbers[static_cast<size_t>(operation)];
  return number == kElse ? kAnythingElse[static_cast<size_t>(operation)] : number;
}

const Numbers& rowof(int error) {
  for (const Row& row : kRows)
    for (int member : row.errors)
      if (member != 0 && member == error) return row.numbers;
  return kAnythingElse;
}

}  // namespace

bool isdiskfull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

int directoryerror(Operation operation, int error) {
  notesystemerror(error);
  if (error == ENOENT || error == ENOTDIR || error == ELOOP) return cell(kDirectoryPart, operation);
  return hosterror(operation, error);
}

int hosterror(Operation operation, int error, bool chardevice) {
  notesystemerror(error);
  if (chardevice && kCharacterDevice[static_cast<size_t>(operation)] != kElse)
    return cell(kCharacterDevice, operation);
  return cell(rowof(error), operation);
}

}  // namespace corvane

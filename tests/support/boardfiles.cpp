// Test helper: the board families' user files, from their layouts.
#include "support/boardfiles.h"

#include <cstring>
#include <ctime>

namespace corvane::testing {

namespace {

// Builds in memory the bytes of several boards' user files from one list of BoardUser. The binary
// builders start a record of zero bytes at its fixed size, let the put helpers overwrite fields at
// byte offsets, and append it to the string they return, so a field left unwritten reads as zero.
// Synchronet's builder joins text fields with tabs instead. Texts must fit their fields: putbytes
// checks no bounds, so a long one runs into the next field, and one past the record's end would
// lengthen the record and shift those after it.
void putbytes(std::string& record, size_t at, const std::string& bytes) {
  record.replace(at, bytes.size(), bytes);
}

// Low byte first, whatever the host's order: 1000 in width 2 gives E8 03. Higher bytes are
// dropped, so 256 in width 1 stores 0, and a negative number cast to uint64_t keeps its two's
// complement form.
void putinteger(std::string& record, size_t at, int width, uint64_t value) {
  for (int i = 0; i < width; ++i) record[at + i] = static_cast<char>(value >> (8 * i));
}

// Copies the float's bit pattern rather than converting its value: 1.0 is 0x3F800000, stored as 00
// 00 80 3F.
void putfloat(std::string& record, size_t at, float value) {
  uint32_t pattern;
  std::memcpy(&pattern, &value, sizeof pattern);
  putinteger(record, at, 4, pattern);
}

// A Pascal string[max]: the length byte, the text, then the padding bytes.
void putpascal(std::string& record, size_t at, size_t max, const std::string& text,
               const std::string& padding = "") {
  // The length counts the text alone, so the padding lies beyond it, where a reader that honours
  // the length must not look. It isn't cut to max as the bytes are, so text must be no longer than
  // max.
  record[at] = static_cast<char>(text.size());
  putbytes(record, at + 1, (text + padding).substr(0, max));
}

// A NUL-terminated text in its field.
void putctext(std::string& record, size_t at, const std::string& text) {
  putbytes(record, at, text + std::string(1, '\0'));
}

// Seconds from 1970-01-01 00:00 UTC to the date's midnight, by the C library.
int64_t unixmidnight(int year, int month, int day) {
  std::tm date{};
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  // timegm takes the fields as UTC, so the machine's time zone can't shift the day.
  return static_cast<int64_t>(timegm(&date));
}

// Keeps the last two digits, with a leading zero: 1980 gives "80", 2005 gives "05".
std::string twodigits(int value) {
  std::string text = std::to_string(value % 100);
  return text.size() < 2 ? "0" + text : text;
}

bool hasbirth(const BoardUser& user) { return user.birthmonth != 0; }

}  // namespace

std::string wwivfile(const std::vector<BoardUser>& users) {
  std::string file(1024, '\0');  // record 0: not a user
  for (const BoardUser& user : users) {
    std::string record(1024, '\0');
    putctext(record, 0, user.name);
    putctext(record, 31, "Real Name");
    putctext(record, 116, "Springfield");
    putctext(record, 147, user.state);
    putinteger(record, 576, 1, (user.deleted ? 0x01 : 0) | (user.inactive ? 0x02 : 0));
    putinteger(record, 584, 1, static_cast<uint64_t>(user.level));
    putinteger(record, 585, 1, 77);  // dsl
    putinteger(record, 630, 1, static_cast<uint64_t>(user.birthmonth));
    putinteger(record, 631, 1, static_cast<uint64_t>(user.birthday));
    // Years count from 1900 in one byte: 1985 is stored as 85, 2005 as 105, and 1900 or earlier as
    // 0.
    putinteger(record, 632, 1,
               static_cast<uint64_t>(user.birthyear > 1900 ? user.birthyear - 1900 : 0));
    putinteger(record, 800, 4,
               (user.terminal.ansi ? 0x01u : 0u) | (user.terminal.colour ? 0x02u : 0u));
    putinteger(record, 808, 4, 123);  // filepoints, unused
    putfloat(record, 876, static_cast<float>(user.seconds ? user.minutes : user.minutes * 60));
    putfloat(record, 888, static_cast<float>(user.credits));  // gold: game money, not credits
    file += record;
  }
  return file;
}

std::string synchronetfile(const std::vector<BoardUser>& users) {
  std::string file;
  int number = 0;
  for (const BoardUser& user : users) {
    std::vector<std::string> fields(64);
    fields[0] = std::to_string(++number);
    fields[1] = user.name;
    fields[2] = "Real Name";
    fields[9] = user.location;
    // A given text wins over the date, even a malformed one; otherwise 7 March 1980 becomes
    // "19800307". With neither, the field stays empty.
    if (!user.birthtext.empty()) fields[12] = user.birthtext;
    else if (hasbirth(user))
      fields[12] =
          std::to_string(user.birthyear) + twodigits(user.birthmonth) + twodigits(user.birthday);
    unsigned misc = (user.deleted ? 0x1 : 0) | (user.inactive ? 0x40 : 0) |
                    (user.terminal.ansi ? 0x2 : 0) | (user.terminal.colour ? 0x4 : 0) |
                    (user.terminal.rip ? 0x8 : 0) | 0x20000;  // AUTOTERM, ignored
    char hex[16];
    // Hex digits without a prefix: a deleted user with ANSI gives "20003".
    std::snprintf(hex, sizeof hex, "%x", misc);
    fields[16] = hex;
    fields[34] = user.minutestext.empty() ? std::to_string(static_cast<int64_t>(user.minutes))
                                          : user.minutestext;
    fields[49] = std::to_string(user.level);
    fields[56] = user.creditstext.empty() ? std::to_string(user.credits) : user.creditstext;
    fields[57] = "500";  // FREECDT, not added
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) line += (i > 0 ? "\t" : "") + fields[i];
    // Tabs fill the line to 999 bytes, so with the line feed a record is 1000 bytes long; a longer
    // line would be cut here.
    line.resize(999, '\t');
    file += line + "\n";
  }
  return file;
}

std::string remoteaccessfile(const std::vector<BoardUser>& users) {
  std::string file;
  for (const BoardUser& user : users) {
    std::string record(1016, '\0');
    putpascal(record, 0, 35, user.name, user.padding);
    putpascal(record, 36, 25, user.location, user.padding);
    putpascal(record, 266, 35, "Handle Not Used");
    putpascal(record, 425, 8, "06-17-99");
    putinteger(record, 434, 1, (user.deleted ? 0x01 : 0) | (user.terminal.ansi ? 0x08 : 0) | 0x04);
    putinteger(record, 435, 1, (user.terminal.avatar ? 0x02 : 0) | 0x01);
    putinteger(record, 440, 4, static_cast<uint64_t>(user.credits));  // netmail credit
    putinteger(record, 450, 2, static_cast<uint64_t>(user.level));
    putinteger(record, 480, 2, 7);  // elapsed today
    std::string birth = user.birthtext;
    // Month first, in exactly the eight bytes the field holds: 7 March 1980 gives "03-07-80". With
    // no date the length byte is 0.
    if (birth.empty() && hasbirth(user))
      birth = twodigits(user.birthmonth) + "-" + twodigits(user.birthday) + "-" +
              twodigits(user.birthyear);
    putpascal(record, 896, 8, birth);
    file += record;
  }
  return file;
}

std::string proboardfile(const std::vector<BoardUser>& users) {
  std::string file;
  for (const BoardUser& user : users) {
    std::string record(711, '\0');
    putctext(record, 0, user.name);
    putctext(record, 36, "USA");
    putctext(record, 62, user.state);
    putinteger(record, 172, 4, 0);
    // Goes through int64_t because converting a negative double straight to unsigned is undefined;
    // -5.5 minutes is stored as -5.
    putinteger(record, 301, 4, static_cast<uint64_t>(static_cast<int64_t>(user.minutes)));
    file += record;
  }
  return file;
}

std::string usersindexfile(const std::vector<BoardUser>& users) {
  // CRC-32 of the name without the usual final inversion, so "123456789" gives 0x340BC6D9 rather
  // than 0xCBF43926. Only ASCII a-z is raised to capitals, which makes "Alice" and "ALICE" match;
  // bytes above 0x7F count as they are.
  auto crc = [](const std::string& text) {
    uint32_t value = 0xFFFFFFFF;
    for (char c : text) {
      value ^= static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
      for (int bit = 0; bit < 8; ++bit)
        value = (value & 1) ? (value >> 1) ^ 0xEDB88320 : value >> 1;
    }
    return value;
  };
  std::string file;
  for (const BoardUser& user : users) {
    // Entries follow the users' order; the last four bytes stay zero.
    std::string entry(8, '\0');
    putinteger(entry, 0, 4, crc(user.name));
    file += entry;
  }
  return file;
}

std::string renegadefile(const std::vector<BoardUser>& users) {
  std::string file;
  BoardUser newuser;  // the template record 0
  newuser.name = "NEW USER";
  newuser.location = "Anytown, ST";
  newuser.level = 25;
  // The template goes through the same loop as the users, so n users give n + 1 records and the
  // first user is record 1.
  std::vector<BoardUser> all = {newuser};
  all.insert(all.end(), users.begin(), users.end());
  for (const BoardUser& user : all) {
    std::string record(562, '\0');
    putpascal(record, 0, 36, user.name, user.padding);
    putpascal(record, 37, 36, "Real Name");
    putpascal(record, 105, 30, user.location, user.padding);
    putinteger(record, 406, 1, static_cast<uint64_t>(user.level));
    putinteger(record, 407, 1, 9);  // DSL
    // rawbirth wins even when birthnumber is 0. A date is stored one second past its midnight: 2
    // January 1970 gives 86401, and dates before 1970 come out negative.
    int64_t birth = user.rawbirth ? user.birthnumber
                    : hasbirth(user)
                        ? unixmidnight(user.birthyear, user.birthmonth, user.birthday) + 1
                        : 0;
    putinteger(record, 418, 4, static_cast<uint64_t>(birth));
    putinteger(record, 430, 4, static_cast<uint64_t>(static_cast<int64_t>(user.minutes)));
    putinteger(record, 470, 4, static_cast<uint64_t>(user.credits));
    putinteger(record, 474, 4, static_cast<uint64_t>(user.debit));
    putinteger(record, 530, 4, 55);  // file points, not credits
    const Terminal& t = user.terminal;
    putinteger(record, 558, 1, (t.ansi ? 0x80 : 0) | (t.avatar ? 0x10 : 0) | (t.vt100 ? 0x04 : 0));
    putinteger(record, 559, 1, t.colour ? 0x01 : 0);
    // Deleted is bit 0x02 here but 0x04 in Mystic's flags, while locked out is 0x01 in both; 0x80
    // is set in each record.
    putinteger(record, 560, 1, (user.deleted ? 0x02 : 0) | (user.lockedout ? 0x01 : 0) | 0x80);
    putinteger(record, 561, 1, t.rip ? 0x01 : 0);
    file += record;
  }
  return file;
}

std::string mysticfile(const std::vector<BoardUser>& users) {
  std::string file;
  int number = 0;
  for (const BoardUser& user : users) {
    std::string record(1536, '\0');
    putinteger(record, 0, 4, static_cast<uint64_t>(++number));
    putinteger(record, 4, 4, (user.deleted ? 0x04u : 0u) | (user.lockedout ? 0x01u : 0u));
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    putbytes(record, 8, std::string("\x02\xe8\x03\x00\x00", 5));  // the password record
    putpascal(record, 109, 30, user.name, user.padding);
    putpascal(record, 140, 30, "Real Name");
    putpascal(record, 202, 25, user.location, user.padding);
    // A date becomes a Julian day number, 2440588 being 1 January 1970: 1 January 2000 is 10957
    // days later, so 2451545. Midnight divides evenly by 86400, so dates before 1970 aren't
    // rounded to the wrong day.
    int64_t birth =
        user.rawbirth ? user.birthnumber
        : hasbirth(user)
            ? unixmidnight(user.birthyear, user.birthmonth, user.birthday) / 86400 + 2440588
            : 0;
    putinteger(record, 270, 4, static_cast<uint64_t>(birth));
    putinteger(record, 1006, 2, static_cast<uint64_t>(user.level));
    putinteger(record, 1277, 2, 58);  // time left today
    file += record;
  }
  return file;
}

}  // namespace corvane::testing

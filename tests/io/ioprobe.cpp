// The io probe: a small program that runs the file and console operations
// named on its command line, in order, between the program's real start-up
// and ending. Tests run it as a child process to provoke real faults (a full
// file system, a lowered descriptor limit, another user, a terminal) and to
// read the report, the exit status and the files it leaves.
//
// Operations (a TEXT argument written hex:414243 stands for those bytes):
//   openinput CH NAME      openoutput CH NAME      openrecord CH NAME L
//   readline CH            readall CH              atend CH
//   writeline CH TEXT      writelines CH COUNT TEXT
//   writerecord CH N BYTE  readrecord CH N         filelength CH
//   closefile CH           closeall                deletefile NAME
//   openmany input|output|record FIRSTCH COUNT PREFIX
//   conline TEXT           conclear                concolor FG BG
//   datetext               fail NUMBER
// Results (lines read, lengths, dates) go to standard output as [text] CR LF.
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "io/console.h"
#include "io/datetext.h"
#include "io/ending.h"
#include "io/fatal.h"
#include "io/files.h"
#include "io/recordfile.h"
#include "io/textfile.h"

namespace corvane {
namespace {

class Probe {
 public:
  Probe(int argc, char** argv) : words_(argv + 1, argv + argc) {}

  void run() {
    while (next_ < words_.size()) step(word());
  }

 private:
  std::string word() {
    if (next_ >= words_.size()) throw std::runtime_error("missing argument");
    return words_[next_++];
  }
  int number() { return std::atoi(word().c_str()); }

  std::string text() {
    std::string given = word();
    if (given.rfind("hex:", 0) != 0) return given;
    std::string bytes;
    for (size_t i = 4; i + 1 < given.size(); i += 2)
      bytes += static_cast<char>(std::stoi(given.substr(i, 2), nullptr, 16));
    return bytes;
  }

  static void result(const std::string& text) { conraw("[" + text + "]\r\n"); }

  void step(const std::string& operation) {
    if (operation == "openinput") {
      int channel = number();
      openinput(channel, word());
    } else if (operation == "openoutput") {
      int channel = number();
      openoutput(channel, word());
    } else if (operation == "openrecord") {
      int channel = number();
      std::string name = word();
      recordlengths_[channel] = number();
      openrecordfile(channel, name, recordlengths_[channel]);
    } else if (operation == "readline") {
      result(readline(number()));
    } else if (operation == "readall") {
      int channel = number();
      while (!atend(channel)) result(readline(channel));
    } else if (operation == "atend") {
      result(atend(number()) ? "atend" : "more");
    } else if (operation == "writeline") {
      int channel = number();
      writeline(channel, text());
    } else if (operation == "writelines") {
      int channel = number();
      int count = number();
      std::string line = text();
      for (int i = 0; i < count; ++i) writeline(channel, line);
    } else if (operation == "writerecord") {
      int channel = number();
      int record = number();
      std::string bytes(static_cast<size_t>(recordlengths_[channel]),
                        static_cast<char>(std::stoi(word(), nullptr, 16)));
      writerecord(channel, record, bytes.data(), static_cast<int>(bytes.size()));
    } else if (operation == "readrecord") {
      int channel = number();
      std::string bytes(static_cast<size_t>(recordlengths_[channel]), '\0');
      readrecord(channel, number(), bytes.data(), static_cast<int>(bytes.size()));
    } else if (operation == "filelength") {
      result(std::to_string(filelength(number())));
    } else if (operation == "closefile") {
      closefile(number());
    } else if (operation == "closeall") {
      closeall();
    } else if (operation == "deletefile") {
      deletefile(word());
    } else if (operation == "openmany") {
      openmany();
    } else if (operation == "conline") {
      conline(text());
    } else if (operation == "conclear") {
      conclear();
    } else if (operation == "concolor") {
      int foreground = number();
      concolor(foreground, number());
    } else if (operation == "datetext") {
      result(datetext());
    } else if (operation == "fail") {
      fatal(number());
    } else {
      throw std::runtime_error("unknown operation " + operation);
    }
  }

  void openmany() {
    std::string kind = word();
    int first = number();
    int count = number();
    std::string prefix = word();
    for (int i = 0; i < count; ++i) {
      std::string name = prefix + std::to_string(i);
      if (kind == "input") openinput(first + i, name);
      else if (kind == "output") openoutput(first + i, name);
      else openrecordfile(first + i, name, 2);
    }
  }

  std::vector<std::string> words_;
  size_t next_ = 0;
  std::map<int, int> recordlengths_;
};

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
  corvane::startup(argc, argv);
  try {
    corvane::Probe(argc, argv).run();
  } catch (const corvane::FatalError& error) {
    return corvane::failrun(error);
  }
  return corvane::finish();
}

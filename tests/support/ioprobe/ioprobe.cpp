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
//   writeconsoleline TEXT  clearconsole            setconsolecolour FG BG
//   datetext               fail NUMBER
// Results (lines read, lengths, dates) go to standard output as [text] CR LF.
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/startup.h"
#include "io/closing.h"
#include "io/console.h"
#include "io/datetext.h"
#include "io/deletefile.h"
#include "io/fatal.h"
#include "io/recordfile.h"
#include "io/textfile.h"
#include "run/ending.h"
#include "run/runscript.h"

namespace corvane {
namespace {

// The command line, read word by word by the operations.
class Arguments {
 public:
  Arguments(int argc, char** argv) : words_(argv + 1, argv + argc) {}

  bool done() const { return next_ >= words_.size(); }

  std::string word() {
    if (done()) throw std::runtime_error("missing argument");
    return words_[next_++];
  }
  int number() { return std::atoi(word().c_str()); }

  // A word, or the bytes it gives as hex:414243.
  std::string text() {
    std::string given = word();
    if (given.rfind("hex:", 0) != 0) return given;
    std::string bytes;
    for (size_t i = 4; i + 1 < given.size(); i += 2)
      bytes += static_cast<char>(std::stoi(given.substr(i, 2), nullptr, 16));
    return bytes;
  }

  // The record length each record channel was opened with.
  std::map<int, int> recordlengths;

 private:
  std::vector<std::string> words_;
  size_t next_ = 0;
};

// The probe runs on the real system's host.
host::Host& real() { return host::realhost(); }

void result(const std::string& text) { writeconsoleraw(real().console, "[" + text + "]\r\n"); }

std::string recordbuffer(Arguments& args, int channel, char fill) {
  return std::string(static_cast<size_t>(args.recordlengths[channel]), fill);
}

void openmany(Arguments& args) {
  std::string kind = args.word();
  int first = args.number();
  int count = args.number();
  std::string prefix = args.word();
  for (int i = 0; i < count; ++i) {
    std::string name = prefix + std::to_string(i);
    if (kind == "input") openinput(real(), first + i, name);
    else if (kind == "output") openoutput(real(), first + i, name);
    else openrecordfile(real(), first + i, name, 2);
  }
}

struct Operation {
  std::string_view name;
  void (*run)(Arguments& args);
};

// Each operation reads its arguments in the order of the usage above.
const Operation kOperations[] = {
    {"openinput",
     [](Arguments& a) {
       int ch = a.number();
       openinput(real(), ch, a.word());
     }},
    {"openoutput",
     [](Arguments& a) {
       int ch = a.number();
       openoutput(real(), ch, a.word());
     }},
    {"openrecord",
     [](Arguments& a) {
       int ch = a.number();
       std::string name = a.word();
       a.recordlengths[ch] = a.number();
       openrecordfile(real(), ch, name, a.recordlengths[ch]);
     }},
    {"readline", [](Arguments& a) { result(readline(a.number())); }},
    {"readall",
     [](Arguments& a) {
       int ch = a.number();
       while (!atend(ch)) result(readline(ch));
     }},
    {"atend", [](Arguments& a) { result(atend(a.number()) ? "atend" : "more"); }},
    {"writeline",
     [](Arguments& a) {
       int ch = a.number();
       writeline(ch, a.text());
     }},
    {"writelines",
     [](Arguments& a) {
       int ch = a.number();
       int count = a.number();
       std::string line = a.text();
       for (int i = 0; i < count; ++i) writeline(ch, line);
     }},
    {"writerecord",
     [](Arguments& a) {
       int ch = a.number();
       int record = a.number();
       std::string bytes = recordbuffer(a, ch, static_cast<char>(std::stoi(a.word(), nullptr, 16)));
       writerecord(ch, record, bytes.data(), static_cast<int>(bytes.size()));
     }},
    {"readrecord",
     [](Arguments& a) {
       int ch = a.number();
       std::string bytes = recordbuffer(a, ch, '\0');
       readrecord(ch, a.number(), bytes.data(), static_cast<int>(bytes.size()));
     }},
    {"filelength", [](Arguments& a) { result(std::to_string(filelength(a.number()))); }},
    {"closefile", [](Arguments& a) { closefile(a.number()); }},
    {"closeall", [](Arguments&) { closeall(); }},
    {"deletefile", [](Arguments& a) { deletefile(real(), a.word()); }},
    {"openmany", openmany},
    {"writeconsoleline", [](Arguments& a) { writeconsoleline(real().console, a.text()); }},
    {"clearconsole", [](Arguments&) { clearconsole(real().console); }},
    {"setconsolecolour",
     [](Arguments& a) {
       int fg = a.number();
       setconsolecolour(real().console, fg, a.number());
     }},
    {"datetext", [](Arguments&) { result(datetext(real().surroundings)); }},
    {"fail", [](Arguments& a) { fatal(a.number()); }},
};

void runoperations(Arguments& args) {
  while (!args.done()) {
    std::string name = args.word();
    const Operation* found = nullptr;
    for (const Operation& operation : kOperations)
      if (operation.name == name) found = &operation;
    if (found == nullptr) throw std::runtime_error("unknown operation " + name);
    found->run(args);
  }
}

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
  corvane::host::Host* host = &corvane::host::realhost();
  corvane::startprocess(host->surroundings);
  corvane::startup(*host, std::vector<std::string>(argv + 1, argv + argc));
  corvane::Arguments args(argc, argv);
  return corvane::runthenend(host, [&] { corvane::runoperations(args); });
}

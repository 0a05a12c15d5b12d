// The explanation when memory runs out while it is made: on a host whose
// surroundings run out of memory when asked for the working directory (as
// its answer, a string, can), the explanation still gives its first line,
// made in the buffer kept for it, the script's name shown safely.
#include "run/explanation.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "host/host.h"
#include "io/failurenote.h"
#include "run/currentstep.h"

namespace corvane {
namespace {

// The real surroundings, but for the working directory, which cannot be
// had for want of memory.
class WithoutMemory : public host::Surroundings {
 public:
  std::string currentdirectory() override { throw std::bad_alloc(); }
  bool changedirectory(const std::string& path, int& error) override {
    return real_.changedirectory(path, error);
  }
  const char* environment(const char* name) override { return real_.environment(name); }
  int64_t clockseconds() override { return real_.clockseconds(); }
  host::Date localdate(int64_t seconds) override { return real_.localdate(seconds); }
  host::Date utcdate(int64_t seconds) override { return real_.utcdate(seconds); }
  long processid() override { return real_.processid(); }
  void* loadlibrary(const std::string& name, std::string& error) override {
    return real_.loadlibrary(name, error);
  }
  void* librarysymbol(void* library, const char* name, std::string& error) override {
    return real_.librarysymbol(library, name, error);
  }
  void prepareprocess() override { real_.prepareprocess(); }
  void preparesignals() override { real_.preparesignals(); }
  void releasereserve() override { real_.releasereserve(); }
  void holdsignals(bool hold) override { real_.holdsignals(hold); }
  bool signalheld() override { return real_.signalheld(); }

 private:
  host::Surroundings& real_ = host::realhost().surroundings;
};

// The real console, but for standard error, which is kept.
class KeptError : public host::Console {
 public:
  bool isterminal(int stream) override { return real_.isterminal(stream); }
  bool writeconsole(std::string_view bytes, int& error) override {
    return real_.writeconsole(bytes, error);
  }
  void writestandarderror(std::string_view text) override { written += text; }
  void setcolourinforce(bool inforce) override { real_.setcolourinforce(inforce); }
  bool colourinforce() override { return real_.colourinforce(); }
  void pause(int milliseconds) override { real_.pause(milliseconds); }
  void readkey() override { real_.readkey(); }
  std::string written;

 private:
  host::Console& real_ = host::realhost().console;
};

TEST(Explanation, MadeInItsOwnBufferWhenMemoryRunsOut) {
  WithoutMemory surroundings;
  KeptError console;
  host::Host& real = host::realhost();
  host::Host starved{real.files, real.locks, console, surroundings};
  notescript("s\x01.dat");
  notestep(Step::command, 1234, "addfile nothere.txt");
  notename("nothere.txt");  // its explanation asks for the working directory
  explainfailure(starved, FatalError{kFileNotFound, Where::current()});
  notescript("");
  EXPECT_EQ(console.written, "corvane: s\\x01.dat:1234: running: File not found\n");
}

}  // namespace
}  // namespace corvane

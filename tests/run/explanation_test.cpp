// The explanation when memory runs out while it is made: a host table that
// runs out of memory when asked for the working directory (as its answer,
// a string, can) stands in front of the real one, and the explanation still
// gives its first line, made in the buffer kept for it, the script's name
// shown safely.
#include "run/explanation.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "host/forwarding.h"
#include "io/failurenote.h"
#include "run/currentstep.h"

namespace corvane {
namespace {

class WithoutMemory : public host::ForwardingSystem {
 public:
  WithoutMemory() : ForwardingSystem(host::realsystem()) {}
  std::string currentdirectory() override { throw std::bad_alloc(); }
  void writestandarderror(std::string_view text) override { written += text; }
  std::string written;
};

TEST(Explanation, MadeInItsOwnBufferWhenMemoryRunsOut) {
  WithoutMemory table;
  host::System& real = host::usesystem(table);
  notescript("s\x01.dat");
  notestep(Step::command, 1234, "addfile nothere.txt");
  notename("nothere.txt");  // its explanation asks for the working directory
  explainfailure(FatalError{kFileNotFound, Where::current()});
  notescript("");
  host::usesystem(real);
  EXPECT_EQ(table.written, "corvane: s\\x01.dat:1234: running: File not found\n");
}

}  // namespace
}  // namespace corvane

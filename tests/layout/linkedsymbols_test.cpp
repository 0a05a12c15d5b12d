// Only src/host/ speaks to the operating system, read from what the built
// objects use: every library symbol an object above the host floor leaves
// for the linker must be on a short list of calls that never reach the
// system (memory, strings, numbers, the C++ runtime). A system call in a
// header, a macro or a template shows here whatever its spelling.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"

namespace corvane {
namespace {

// C library calls that compute and never reach the system.
const std::set<std::string> kAllowedNames = {
    "_GLOBAL_OFFSET_TABLE_",
    "__dso_handle",
    "__stack_chk_fail",
    "__errno_location",
    "__libc_single_threaded",  // a flag that shared_ptr's counts read
    "_Unwind_Resume",
    "__gxx_personality_v0",
    "__dynamic_cast",  // the C++ runtime's dynamic_cast, which unwraps a forwarding file
    "malloc",
    "free",
    "realloc",
    "calloc",
    "memchr",
    "memcmp",
    "memcpy",
    "memmove",
    "memset",
    "strlen",
    "strcmp",
    "strncmp",
    "strchr",
    "strrchr",
    "strerror",
    "strtod",
    "strtof",
    "strtol",
    "strtoll",
    "strtoul",
    "strtoull",
    "snprintf",
    "vsnprintf",
    "__snprintf_chk",
    "__vsnprintf_chk",
    "__memcpy_chk",
    "__memmove_chk",
    "__memset_chk",
    "nearbyintf",
    "nearbyint",
    "nextafter",
    "nextafterf",
    "floor",
    "floorf",
    "ceil",
    "fmod",
    "ldexp",
    "frexp",
};

// The C++ runtime and the parts of the standard library that compute:
// exceptions, allocation, containers, strings and number conversion.
// Sanitizer builds add their own checks.
const std::regex kAllowedPattern(
    R"re(^(corvane::|(typeinfo|vtable|VTT|typeinfo name|guard variable) for (corvane::|)re"
    R"re(__cxxabiv1::|std::(exception|bad_alloc|bad_array_new_length|runtime_error|logic_error|)re"
    R"re(length_error|out_of_range|invalid_argument|bad_function_call))|operator (new|delete)|)re"
    R"re(__cxa_|std::(_Rb_tree_|__throw_|_Hash_bytes|__detail::_Prime_rehash_policy|)re"
    R"re(__detail::_List_node_base|__cxx11::basic_string|basic_string|bad_alloc|exception|)re"
    R"re(runtime_error|logic_error|length_error|out_of_range|invalid_argument|nothrow|)re"
    R"re(set_new_handler|to_chars|from_chars|__once_proxy)|__(asan|ubsan|sanitizer|lsan)_))re");

bool allowed(const std::string& symbol) {
  return kAllowedNames.count(symbol) || std::regex_search(symbol, kAllowedPattern);
}

std::vector<std::string> programobjects() {
  std::vector<std::string> objects;
  std::ifstream list(CORVANE_PROGRAM_OBJECTS);
  for (std::string line; std::getline(list, line);)
    if (!line.empty() && line.find("/host/") == std::string::npos) objects.push_back(line);
  return objects;
}

struct Use {
  std::string object;
  std::string symbol;
};

// The undefined symbols of the objects, demangled, by one run of nm.
std::vector<Use> undefinedsymbols(const std::vector<std::string>& objects) {
  std::vector<std::string> args = {"-A", "-u", "-C"};
  args.insert(args.end(), objects.begin(), objects.end());
  testing::RunResult nm = testing::runprogram("nm", args);
  EXPECT_EQ(nm.status, 0) << nm.err;
  std::vector<Use> uses;
  const std::regex line(R"(^(.*\.o): +[Uw] (.*)$)");
  std::istringstream out(nm.out);
  for (std::string text; std::getline(out, text);) {
    std::smatch match;
    if (std::regex_match(text, match, line)) uses.push_back({match[1], match[2]});
  }
  return uses;
}

TEST(LinkedSymbols, NoObjectAboveTheHostCallsTheSystem) {
  if (!testing::commandworks("nm --version >/dev/null 2>&1")) GTEST_SKIP() << "nm is missing";
  std::vector<std::string> objects = programobjects();
  ASSERT_GT(objects.size(), 50u) << "the list of objects was not read";
  std::vector<Use> uses = undefinedsymbols(objects);
  EXPECT_GT(uses.size(), 1000u);  // nm read the objects
  for (const Use& use : uses)
    EXPECT_TRUE(allowed(use.symbol)) << use.object << " uses " << use.symbol;
}

// The check finds what it is for: the host's own objects call the system.
TEST(LinkedSymbols, TheCheckFindsTheHostsSystemCalls) {
  if (!testing::commandworks("nm --version >/dev/null 2>&1")) GTEST_SKIP() << "nm is missing";
  std::vector<std::string> host;
  std::ifstream list(CORVANE_PROGRAM_OBJECTS);
  for (std::string line; std::getline(list, line);)
    if (line.find("/host/") != std::string::npos) host.push_back(line);
  ASSERT_FALSE(host.empty());
  std::set<std::string> refused;
  for (const Use& use : undefinedsymbols(host))
    if (!allowed(use.symbol)) refused.insert(use.symbol);
  for (const char* call : {"openat", "pread", "fsync", "flock", "getenv"})
    EXPECT_TRUE(refused.count(call) || refused.count(std::string(call) + "64")) << call;
  for (const char* symbol : {"mkdir", "ftruncate", "dlopen", "time",
                             "std::chrono::_V2::system_clock::now()", "std::filesystem::status"})
    EXPECT_FALSE(allowed(symbol)) << symbol;
}

}  // namespace
}  // namespace corvane

// numtext-check: renders every finite single (all 2^32 bit patterns but the
// infinities and NaNs) with numtext and with the plain reference formulation,
// on all cores, and reports every difference.
//
//   numtext-check [threads]
//
// Also counts the values whose exact decimal expansion ends exactly half-way
// at the 16th digit, and those among them where the direction of that tie
// could reach the 8th digit (digits 9 to 16 all 9s).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "page/numtext.h"
#include "page/numtext_reference.h"

namespace {

constexpr uint64_t kPatterns = uint64_t{1} << 32;
constexpr uint64_t kChunk = uint64_t{1} << 20;
constexpr int kMismatchesShown = 20;

struct Totals {
  std::atomic<uint64_t> checked{0};
  std::atomic<uint64_t> mismatches{0};
  std::atomic<uint64_t> ties{0};
  std::atomic<uint64_t> tiesreaching8th{0};
  std::mutex printing;
};

float frombits(uint32_t bits) {
  float x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

void notetie(const corvane::reference::ExactDecimal& exact, Totals& totals) {
  if (exact.digits.size() != 17 || exact.digits[16] != '5') return;
  totals.ties++;
  if (exact.digits.compare(8, 8, "99999999") == 0) totals.tiesreaching8th++;
}

void checkchunk(uint64_t first, Totals& totals) {
  uint64_t checked = 0;
  for (uint64_t pattern = first; pattern < first + kChunk; ++pattern) {
    uint32_t bits = static_cast<uint32_t>(pattern);
    if ((bits & 0x7F800000) == 0x7F800000) continue;  // infinity or NaN
    float x = frombits(bits);
    ++checked;
    std::string fast = corvane::numtext(x);
    std::string plain = " 0";
    if (x != 0) {
      corvane::reference::ExactDecimal exact = corvane::reference::exactdecimal(x);
      notetie(exact, totals);
      plain = corvane::reference::numtext(x < 0, exact);
    }
    if (fast == plain) continue;
    if (totals.mismatches++ < kMismatchesShown) {
      std::lock_guard<std::mutex> lock(totals.printing);
      std::printf("%08X (%.9g): numtext \"%s\", reference \"%s\"\n", bits, x, fast.c_str(),
                  plain.c_str());
    }
  }
  totals.checked += checked;
}

void worker(std::atomic<uint64_t>& nextchunk, Totals& totals) {
  for (;;) {
    uint64_t first = nextchunk.fetch_add(kChunk);
    if (first >= kPatterns) return;
    checkchunk(first, totals);
  }
}

}  // namespace

int main(int argc, char** argv) {
  unsigned threads = std::thread::hardware_concurrency();
  if (argc > 1) threads = static_cast<unsigned>(std::atoi(argv[1]));
  if (threads == 0) threads = 1;

  auto start = std::chrono::steady_clock::now();
  std::atomic<uint64_t> nextchunk{0};
  Totals totals;
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < threads; ++i) pool.emplace_back(worker, std::ref(nextchunk), std::ref(totals));
  for (std::thread& thread : pool) thread.join();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf("checked %llu values on %u threads in %.0f s: %llu differences\n",
              static_cast<unsigned long long>(totals.checked.load()), threads, seconds,
              static_cast<unsigned long long>(totals.mismatches.load()));
  std::printf("ties at the 16th digit: %llu, of which could reach the 8th digit: %llu\n",
              static_cast<unsigned long long>(totals.ties.load()),
              static_cast<unsigned long long>(totals.tiesreaching8th.load()));
  return totals.mismatches == 0 && totals.checked == kPatterns - (uint64_t{2} << 23) ? 0 : 1;
}

// A read that a signal interrupts is made again by the real host: a real
// read blocked on a FIFO, a real signal (its handler installed without
// SA_RESTART, so the kernel gives the read EINTR), then the data the read
// was waiting for.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "host/host.h"
#include "support/files.h"

namespace corvane {
namespace {

std::atomic<int> interruptions{0};

void interrupted(int) { ++interruptions; }

// True while the thread is blocked in a read: its current system call, as
// the kernel shows it, is read.
bool blockedinread(pid_t thread) {
  std::ifstream call("/proc/self/task/" + std::to_string(thread) + "/syscall");
  long number = -1;
  return call >> number && number == SYS_read;
}

TEST(Interrupted, ReadIsMadeAgainAfterTheSignal) {
  testing::TempDir temp;
  std::string fifo = temp.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int error = 0;
  // Read and write: the open does not wait for a peer, and the read waits for data.
  host::OwnedFile reader = host::realhost().files.openfile(
      host::kAtWorkingDirectory, fifo, {.access = host::Access::readwrite}, error);
  ASSERT_TRUE(reader) << error;

  struct sigaction action {};
  action.sa_handler = interrupted;
  sigemptyset(&action.sa_mask);
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGUSR1, &action, &before), 0);

  pid_t readerthread = static_cast<pid_t>(::syscall(SYS_gettid));
  pthread_t self = pthread_self();
  std::thread interrupter([&] {
    while (!blockedinread(readerthread)) std::this_thread::yield();
    pthread_kill(self, SIGUSR1);
    while (interruptions == 0) std::this_thread::yield();
    while (!blockedinread(readerthread)) std::this_thread::yield();  // read again
    int fd = ::open(fifo.c_str(), O_WRONLY);
    ssize_t written = ::write(fd, "data", 4);
    (void)written;
    ::close(fd);
  });
  char buffer[4] = {};
  long count = reader->read(buffer, sizeof buffer, host::kAtPosition, error);
  interrupter.join();
  sigaction(SIGUSR1, &before, nullptr);

  EXPECT_EQ(interruptions, 1);
  ASSERT_EQ(count, 4) << error;
  EXPECT_EQ(std::string(buffer, 4), "data");
}

}  // namespace
}  // namespace corvane

// Reading and writing whole files through the C library, errno giving the
// reason for a failure.
#include "view/viewfiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace corvane::view {

namespace {

bool isstandard(const std::string& name) { return name.empty() || name == "-"; }

[[noreturn]] void fail(const std::string& shownname, int error) {
  throw FileError{shownname + ": " + std::strerror(error)};
}

std::string readstream(std::FILE* stream, const std::string& shownname) {
  std::string bytes;
  char buffer[65536];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) bytes.append(buffer, count);
  if (std::ferror(stream)) fail(shownname, errno);
  return bytes;
}

void writestream(std::FILE* stream, std::string_view bytes, const std::string& shownname) {
  errno = 0;
  size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stream);
  if (written != bytes.size() || std::fflush(stream) != 0) fail(shownname, errno ? errno : EIO);
}

}  // namespace

std::string readwhole(const std::string& name) {
  if (isstandard(name)) return readstream(stdin, "standard input");
  std::FILE* stream = std::fopen(name.c_str(), "rb");
  if (stream == nullptr) fail(name, errno);
  std::string bytes;
  try {
    bytes = readstream(stream, name);
  } catch (...) {
    std::fclose(stream);
    throw;
  }
  std::fclose(stream);
  return bytes;
}

void writewhole(const std::string& name, std::string_view bytes) {
  if (isstandard(name)) {
    writestream(stdout, bytes, "standard output");
    return;
  }
  std::FILE* stream = std::fopen(name.c_str(), "wb");
  if (stream == nullptr) fail(name, errno);
  try {
    writestream(stream, bytes, name);
  } catch (...) {
    std::fclose(stream);
    throw;
  }
  errno = 0;
  if (std::fclose(stream) != 0) fail(name, errno ? errno : EIO);
}

bool samefile(const std::string& first, const std::string& second) {
  std::error_code error;
  return std::filesystem::equivalent(first, second, error);
}

}  // namespace corvane::view

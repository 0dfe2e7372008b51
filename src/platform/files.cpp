#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/atomic_file.h"

namespace veldras {
namespace {

Error SystemError(const std::string& what, const std::string& path) {
  return Error{what + " " + path + ": " + std::strerror(errno)};
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::pair<std::string, std::string> SplitDirectory(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

Result<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return SystemError("cannot open", path);
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[8192];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      Error error = SystemError("cannot read", path);
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return bytes;
}

Result<void> WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  auto file = AtomicFile::Create(path);
  if (!file) return file.error();
  AtomicFile& out = file.value();
  out.Write(bytes);
  return out.Commit();
}

std::string ResolveExistingFile(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) == 0) return path;
  const auto [directory, name] = SplitDirectory(path);
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return path;
  std::string found;
  while (const dirent* entry = ::readdir(dir)) {
    if (EqualIgnoringCase(entry->d_name, name)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  if (found.empty()) return path;
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? found : path.substr(0, slash + 1) + found;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(ResolveExistingFile(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  // Iterative match with one backtrack point for the last "*": linear in practice.
  std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || EqualIgnoringCase(name.substr(n, 1), pattern.substr(p, 1)))) {
      ++n;
      ++p;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace veldras

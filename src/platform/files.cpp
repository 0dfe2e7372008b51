#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace veldras {
namespace {

Error SystemError(const std::string& what, const std::string& path) {
  return Error{what + " " + path + ": " + std::strerror(errno)};
}

std::pair<std::string, std::string> SplitDirectory(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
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

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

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

Result<void> WriteFileAtomically(const std::string& requested_path,
                                 std::span<const std::uint8_t> bytes) {
  // A symbolic link is kept: the file it points to is replaced, not the link.
  std::string path = requested_path;
  if (char* real = ::realpath(requested_path.c_str(), nullptr)) {
    path = real;
    std::free(real);
  }
  // Renaming over a device, a pipe or a directory would destroy it; only files are replaced.
  struct stat target {};
  if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
    return Error{"not a regular file: " + requested_path};
  }
  const auto [directory, name] = SplitDirectory(path);
  std::string temp = directory + "/." + name + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return SystemError("cannot create a temporary file for", path);

  // Keep the permissions of the file being replaced; a new file gets the usual 0666 & umask.
  struct stat old_stat {};
  mode_t mode = 0666;
  if (::stat(path.c_str(), &old_stat) == 0) {
    mode = old_stat.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }

  const bool written = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  Error error = written ? Error{} : SystemError("cannot write", path);
  if (::close(fd) != 0 && written) error = SystemError("cannot write", path);
  if (written && error.message.empty() && ::rename(temp.c_str(), path.c_str()) == 0) return {};
  if (error.message.empty()) error = SystemError("cannot replace", path);
  ::unlink(temp.c_str());
  return error;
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

#include "tools/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace veldras::tools {
namespace {

class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (fd_ >= 0) close(fd_);
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Builds lines from the bytes as they arrive.
class LineCollector {
 public:
  explicit LineCollector(TextDocument& doc) : doc_(doc) {}

  void Byte(char c) {
    if (c == '\n') {
      EndLine();
    } else if (c == '\t') {
      const std::size_t next = (column_ / kTabWidth + 1) * kTabWidth;
      while (column_ < next) Put(' ');
    } else {
      Put(c);
    }
    last_was_cr_ = c == '\r';
  }

  void EndLine() {
    // The carriage return of a DOS line end is no text; one past the cut was never kept.
    if (last_was_cr_ && column_ <= kMaxLineColumns) line_.pop_back();
    doc_.longest = std::max(doc_.longest, static_cast<int>(line_.size()));
    doc_.lines.push_back(std::move(line_));
    line_.clear();
    column_ = 0;
    open_ = false;
  }

  bool Open() const { return open_; }
  bool PastCut() const { return column_ >= kMaxLineColumns; }
  // Bytes of a line beyond the cut: nothing of them is kept.
  void Skip(std::size_t count) {
    column_ += count;
    last_was_cr_ = false;
  }

 private:
  void Put(char c) {
    open_ = true;
    if (column_ < kMaxLineColumns) line_.push_back(c);
    ++column_;
  }

  TextDocument& doc_;
  std::string line_;
  std::size_t column_ = 0;
  bool last_was_cr_ = false;
  bool open_ = false;
};

}  // namespace

Result<TextDocument> ReadTextDocument(const std::string& path, const TextLimits& limits) {
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  FileHandle file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.Get() < 0) return Error{std::strerror(errno)};
  struct stat info {};
  if (fstat(file.Get(), &info) != 0) return Error{std::strerror(errno)};
  if (!S_ISREG(info.st_mode)) return Error{"not a regular file"};

  TextDocument doc;
  LineCollector collector(doc);
  std::size_t total = 0;
  char buffer[65536];
  while (true) {
    const ssize_t got = read(file.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Error{std::strerror(errno)};
    }
    if (got == 0) break;
    const std::size_t size = static_cast<std::size_t>(got);
    std::size_t i = 0;
    while (i < size) {
      if (doc.lines.size() >= limits.max_lines || total >= limits.max_bytes) {
        doc.cut_short = true;
        break;
      }
      if (collector.PastCut() && buffer[i] != '\n') {
        // The rest of an overlong line is passed over in one step, up to its line feed.
        const void* feed = std::memchr(buffer + i, '\n', size - i);
        const std::size_t end =
            feed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(feed) - buffer)
                            : size;
        const std::size_t count = std::min(end - i, limits.max_bytes - total);
        collector.Skip(count);
        total += count;
        i += count;
        continue;
      }
      ++total;
      collector.Byte(buffer[i]);
      ++i;
    }
    if (doc.cut_short) break;
  }
  if (collector.Open() && doc.lines.size() < limits.max_lines) collector.EndLine();
  return doc;
}

}  // namespace veldras::tools

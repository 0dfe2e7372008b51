/*
 * Runs a terminal on standard input and output in raw mode and turns its bytes into events. The
 * constructor saves the old settings and Restore puts them back. WaitEvent reads bytes, passes
 * them to the decoder and queues the events that come out, while a signal handler only leaves a
 * flag for TakeResized.
 */
#include "tty_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace veldras::demo {
namespace {

// A signal handler may safely write little more than this type, so the real work waits for
// TakeResized.
volatile sig_atomic_t g_resized = 0;

void OnResize(int) { g_resized = 1; }

}  // namespace

TtyTerminal::TtyTerminal() {
  if (tcgetattr(STDIN_FILENO, &saved_) != 0) return;
  termios raw = saved_;
  cfmakeraw(&raw);
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
  struct sigaction action {};
  action.sa_handler = OnResize;
  sigaction(SIGWINCH, &action, nullptr);
  const gfx::CellSize size = Size();
  decoder_.SetScreenArea(0, 0, size.columns, size.rows);
  // Set last, so that Restore never writes back settings that were not saved.
  ok_ = true;
}

TtyTerminal::~TtyTerminal() { Restore(); }

void TtyTerminal::Restore() {
  if (ok_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  ok_ = false;
}

void TtyTerminal::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    // A resize signal can interrupt the write; another error drops the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string TtyTerminal::ReadAvailable(std::chrono::milliseconds timeout) {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  // An empty result can mean timeout, signal, end of input or error.
  if (poll(&fd, 1, static_cast<int>(std::max<long>(0, timeout.count()))) <= 0) return {};
  char buffer[4096];
  const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

std::string TtyTerminal::Read(std::chrono::milliseconds timeout) { return ReadAvailable(timeout); }

gfx::CellSize TtyTerminal::Size() const {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0) return {80, 25};
  return {ws.ws_col, ws.ws_row};
}

bool TtyTerminal::TrueColour() const {
  const char* value = std::getenv("COLORTERM");
  const std::string colour = value == nullptr ? "" : value;
  return colour == "truecolor" || colour == "24bit";
}

std::optional<Event> TtyTerminal::WaitEvent(std::chrono::milliseconds timeout) {
  const std::chrono::milliseconds end = Now() + timeout;
  for (;;) {
    if (!pending_.empty()) {
      const Event event = pending_.front();
      pending_.pop_front();
      return event;
    }
    std::chrono::milliseconds wait = end - Now();
    // Wakes early for the decoder's deadline, so that Tick can settle an unfinished sequence.
    if (const auto deadline = decoder_.Deadline()) wait = std::min(wait, *deadline - Now());
    InputDecoder::Items items;
    const std::string bytes = ReadAvailable(wait);
    if (bytes.empty()) {
      decoder_.Tick(Now(), items);
    } else {
      decoder_.Feed(bytes, Now(), items);
    }
    for (const InputItem& item : items) {
      if (item.kind == InputItem::Kind::kEvent) pending_.push_back(item.event);
    }
    // Checked after reading, so even a zero timeout polls once.
    if (pending_.empty() && Now() >= end) return std::nullopt;
  }
}

bool TtyTerminal::TakeResized() {
  if (g_resized == 0) return false;
  // Cleared before the size is read: a resize arriving in between is reported next time.
  g_resized = 0;
  const gfx::CellSize size = Size();
  decoder_.SetScreenArea(0, 0, size.columns, size.rows);
  return true;
}

std::chrono::milliseconds TtyTerminal::Now() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace veldras::demo

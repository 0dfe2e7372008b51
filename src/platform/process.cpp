#include "platform/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/cp437.h"

namespace veldras {
namespace {

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Makes our process group the terminal's foreground group again.
void ReclaimTerminal() {
  int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  if (tcgetpgrp(fd) != getpgrp()) {
    // tcsetpgrp from a background group raises SIGTTOU unless it is blocked.
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGTTOU);
    sigprocmask(SIG_BLOCK, &block, &old);
    tcsetpgrp(fd, getpgrp());
    sigprocmask(SIG_SETMASK, &old, nullptr);
  }
  close(fd);
}

}  // namespace

std::optional<std::string> GetEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::string ShellProgram() {
  if (auto comspec = GetEnvironment("COMSPEC")) return *comspec;
  if (auto shell = GetEnvironment("SHELL")) return *shell;
  return "/bin/sh";
}

std::optional<int> RunForeground(const std::string& program) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction old_int {
  }, old_quit{};
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);

  // The child reports a failed exec through a pipe that closes by itself on success, so a
  // shell that ends with status 127 is not mistaken for one that never started.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) report[0] = report[1] = -1;
  pid_t child = fork();
  if (child == 0) {
    // The child starts with the signal dispositions a fresh program expects.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH, SIGPIPE}) {
      sigaction(sig, &standard, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    int error = errno;
    if (report[1] >= 0)
      WriteAll(report[1], std::string_view(reinterpret_cast<char*>(&error), sizeof error));
    _exit(127);
  }
  if (report[1] >= 0) close(report[1]);
  std::optional<int> status;
  if (child > 0) {
    bool started = true;
    if (report[0] >= 0) {
      int error = 0;
      ssize_t n;
      do {
        n = read(report[0], &error, sizeof error);
      } while (n < 0 && errno == EINTR);
      started = n <= 0;
    }
    int raw = 0;
    pid_t done;
    do {
      done = waitpid(child, &raw, 0);
    } while (done < 0 && errno == EINTR);
    if (started && done == child && WIFEXITED(raw)) {
      status = WEXITSTATUS(raw);
    } else if (started && done == child && WIFSIGNALED(raw)) {
      status = 128 + WTERMSIG(raw);
    }
  }
  if (report[0] >= 0) close(report[0]);
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  ReclaimTerminal();
  return status;
}

std::optional<int> RunShell(Console& console, std::string_view message_cp437) {
  console.Suspend();
  // A DOS command interpreter began with a new line of its own; a Unix shell does not.
  std::string message = Cp437ToUtf8(message_cp437);
  message += "\r\n";
  int tty = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  WriteAll(tty >= 0 ? tty : STDOUT_FILENO, message);
  if (tty >= 0) close(tty);
  std::optional<int> status = RunForeground(ShellProgram());
  console.Resume();
  return status;
}

}  // namespace veldras

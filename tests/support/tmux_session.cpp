#include "support/tmux_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace veldras::testing {
namespace {

// Runs a program with arguments, without a shell, and returns its standard output.
std::string RunCapture(const std::vector<std::string>& arguments) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDERR_FILENO);
    }
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  if (child > 0) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  return text;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

TmuxSession::TmuxSession(const std::string& command, const Options& options) {
  static std::atomic<int> counter{0};
  socket_ = "veldras-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  char pattern[] = "/tmp/veldras_e2e_XXXXXX";
  if (mkdtemp(pattern) == nullptr) return;
  directory_ = pattern;
  if (options.setup) options.setup(directory_);
  // A config of our own: the user's must not change what the tests see.
  // Beside the working directory, which stays empty for the program.
  std::string config = directory_ + ".tmux.conf";
  std::ofstream(config) << "set -g status off\n"
                           "set -g remain-on-exit on\n"
                           "set -g default-terminal xterm-256color\n"
                           "set -g escape-time 0\n"
                           "set -g history-limit 0\n";
  std::vector<std::string> arguments = {"tmux",        "-u",
                                        "-L",          socket_,
                                        "-f",          config,
                                        "new-session", "-d",
                                        "-s",          "main",
                                        "-x",          std::to_string(options.columns),
                                        "-y",          std::to_string(options.rows),
                                        "-c",          directory_,
                                        "-e",          "LANG=C.UTF-8",
                                        "-e",          "LC_ALL=C.UTF-8"};
  for (const auto& [name, value] : options.environment) {
    arguments.push_back("-e");
    arguments.push_back(name + "=" + value);
  }
  // The exit status comes from a shell of our own: tmux sometimes never reaps a pane's
  // process (it stays a zombie) and then has no status to report.
  status_file_ = directory_ + ".status";
  arguments.insert(arguments.end(), {"/bin/sh", "-c", "/bin/sh -c \"$1\"; echo $? >\"$2\"", "sh",
                                     command, status_file_});
  RunCapture(arguments);
  started_ = Trimmed(Display("#{session_name}")) == "main";
}

TmuxSession::~TmuxSession() {
  if (!socket_.empty()) Tmux({"kill-server"});
  if (!directory_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
    std::filesystem::remove(directory_ + ".tmux.conf", ignored);
    std::filesystem::remove(status_file_, ignored);
  }
}

std::string TmuxSession::Tmux(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), {"tmux", "-u", "-L", socket_});
  return RunCapture(arguments);
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", "main"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Tmux(arguments);
}

void TmuxSession::SendText(std::string_view text) {
  Tmux({"send-keys", "-t", "main", "-l", std::string(text)});
}

std::string TmuxSession::Capture() const { return Tmux({"capture-pane", "-p", "-t", "main"}); }

bool TmuxSession::WaitFor(std::string_view text, std::chrono::milliseconds timeout) const {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (Capture().find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::string TmuxSession::Display(const std::string& format) const {
  return Trimmed(Tmux({"display-message", "-p", "-t", "main", format}));
}

bool TmuxSession::IsAlive() const {
  return started_ && !std::filesystem::exists(status_file_) && Display("#{pane_dead}") == "0";
}

std::optional<int> TmuxSession::WaitForExit(std::chrono::milliseconds timeout) const {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (started_) {
    std::string status;
    std::ifstream(status_file_) >> status;
    if (!status.empty()) return std::atoi(status.c_str());
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", "main", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

}  // namespace veldras::testing

// The window benches' X server: an Xvfb of the bench's own, started with
// -noreset, so that it keeps its state between the processes a bench starts
// (xvfb-run's server resets after each last client, which costs every
// start-up tens of milliseconds on both sides of a comparison), and nobody
// else's windows share it. The display number is a free one drawn from
// 50-99; DISPLAY is set to it for this process and the ones it starts. The
// server ends with the bench, however the bench ends.
//
//   int main(int argc, char** argv) {
//     const bench::OwnDisplay display;  // before any Qt object or thread
//     if (!display.Ready()) return 1;
//     QApplication application(argc, argv);
//
// QUADRATIC_BENCH_DISPLAY=:0 (any display) uses that one as it is instead;
// it must not reset between clients either (a desktop's server does not).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>

namespace bench {

class OwnDisplay {
 public:
  explicit OwnDisplay(const char* screen = "1280x1024x24") {
    if (const char* given = std::getenv("QUADRATIC_BENCH_DISPLAY"); given && *given) {
      setenv("DISPLAY", given, 1);
      ready_ = true;
      return;
    }
    std::minstd_rand pick(std::random_device{}());
    for (int attempt = 0; attempt < 20 && !ready_; ++attempt) {
      const int number = 50 + static_cast<int>(pick() % 50);
      const std::string name = ":" + std::to_string(number);
      if (access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0) continue;
      ready_ = Start(name, screen);
      if (ready_) setenv("DISPLAY", name.c_str(), 1);
    }
    if (!ready_) std::fprintf(stderr, "could not start Xvfb -noreset on a free display in 50-99\n");
  }
  ~OwnDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;

  bool Ready() const { return ready_; }

 private:
  // True once the server listens: with -displayfd it writes its display
  // number to the pipe then, and ends without writing when it cannot start.
  bool Start(const std::string& name, const char* screen) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    std::string args[] = {"Xvfb", name, "-noreset", "-nolisten", "tcp", "-screen", "0", screen, "-displayfd", "3"};
    char* argv[std::size(args) + 1] = {};
    for (std::size_t i = 0; i < std::size(args); ++i) argv[i] = args[i].data();
    const pid_t parent = getpid();
    // Made before any thread of the bench's, so fork is safe here.
    const pid_t pid = fork();
    if (pid == 0) {
      // The server ends with the bench, however the bench ends.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(1);
      // Our end of the pipe at fd 3, open across the exec; output goes nowhere.
      if (fds[1] == 3 ? fcntl(3, F_SETFD, 0) < 0 : dup2(fds[1], 3) < 0) _exit(1);
      const int null = open("/dev/null", O_WRONLY);
      if (null < 0 || dup2(null, STDOUT_FILENO) < 0 || dup2(null, STDERR_FILENO) < 0) _exit(1);
      execvp("Xvfb", argv);
      _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      return false;
    }
    // The number and its line break come in two writes; the server ends
    // itself if the second finds the pipe closed.
    char reply[16] = {};
    std::size_t used = 0;
    for (ssize_t n; used + 1 < sizeof reply && (n = read(fds[0], reply + used, 1)) > 0;) {
      used += static_cast<std::size_t>(n);
      if (reply[used - 1] == '\n') break;
    }
    close(fds[0]);
    if (used == 0 || reply[used - 1] != '\n') {
      kill(pid, SIGTERM);  // no-op when it has ended already
      waitpid(pid, nullptr, 0);
      return false;
    }
    pid_ = pid;
    return true;
  }

  pid_t pid_ = 0;
  bool ready_ = false;
};

}  // namespace bench

// Each scenario runs in a child process of its own, so that every one starts
// from program-load state, and a watchdog ends one that hangs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/harness/harness_internal.h"
#include "tests/harness/scenario.h"

namespace tessary::test {

namespace harness {

namespace {

constexpr unsigned kDefaultTimeoutSeconds = 90;
constexpr int kWatchdogExitCode = 125;

// Written by the driver, read by the signal handler: a fixed buffer, so the
// handler needs nothing but write().
char lastStep[160] = "starting";

void WatchdogExpired(int) {
  static const char head[] = "\nscenario watchdog: time is up; the last step was: ";
  ssize_t ignored = write(STDERR_FILENO, head, sizeof head - 1);
  ignored = write(STDERR_FILENO, lastStep, strnlen(lastStep, sizeof lastStep));
  ignored = write(STDERR_FILENO, "\n", 1);
  (void)ignored;
  _exit(kWatchdogExitCode);
}

unsigned TimeoutSeconds() {
  if (const char* value = std::getenv("TESSARY_SCENARIO_TIMEOUT")) {
    long seconds = std::strtol(value, nullptr, 10);
    if (seconds > 0) return static_cast<unsigned>(seconds);
  }
  return kDefaultTimeoutSeconds;
}

}  // namespace

bool& InScenarioChild() {
  static bool inChild = false;
  return inChild;
}

void NoteStep(const std::string& step) {
  std::snprintf(lastStep, sizeof lastStep, "%s", step.c_str());
}

}  // namespace harness

void RunScenario(const std::function<void()>& body) {
  if (harness::InScenarioChild()) {
    ADD_FAILURE() << "RunScenario inside a scenario";
    return;
  }
  // Whatever the parent has buffered must not be printed twice.
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "cannot start the scenario's process: " << std::strerror(errno);
    return;
  }
  if (child == 0) {
    harness::InScenarioChild() = true;
    signal(SIGALRM, harness::WatchdogExpired);
    alarm(harness::TimeoutSeconds());
    body();
    bool failed = ::testing::Test::HasFailure();
    std::fflush(stdout);
    std::fflush(stderr);
    // No exit handlers: the program's thread may still be blocked in the host.
    _exit(failed ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      ADD_FAILURE() << "lost the scenario's process: " << std::strerror(errno);
      return;
    }
  }
  if (WIFSIGNALED(status)) {
    ADD_FAILURE() << "the scenario's process died of signal " << WTERMSIG(status) << " ("
                  << strsignal(WTERMSIG(status)) << "); its output is above";
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == harness::kWatchdogExitCode) {
    ADD_FAILURE() << "the scenario did not finish within " << harness::TimeoutSeconds()
                  << " s (the watchdog's message is above)";
  } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "the scenario failed (exit code " << WEXITSTATUS(status)
                  << "); its failures or crash report are above";
  }
}

}  // namespace tessary::test

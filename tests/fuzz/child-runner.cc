#include "tests/fuzz/child-runner.h"

#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/mman.h>

// The inline coverage counters of the instrumented code, one section.
extern "C" __attribute__((weak)) uint8_t __start___sancov_cntrs[];
extern "C" __attribute__((weak)) uint8_t __stop___sancov_cntrs[];

// Every sanitizer report ends the process with this status, so that a
// report cannot pass for the programs' own status 1.
constexpr int sanitizer_status = 86;
// An internal error ends the program with status 1, as errors do; the
// child ends with this status instead.  (Its messages cannot tell: they
// quote the input, and a file name may hold line breaks and any words.)
constexpr int internal_error_status = 87;
// The reporter's count (core/diagnostic.h), weak: the preprocessor
// program does not link the compiler's reporter.
extern int internal_errors_reported __attribute__((weak));

extern "C" const char *__asan_default_options() {
  return "exitcode=86:detect_leaks=1:hard_rss_limit_mb=2560:allocator_may_return_null=0";
}
extern "C" const char *__ubsan_default_options() {
  return "exitcode=86:halt_on_error=1:print_stacktrace=1";
}

namespace {

std::string work_directory;
uint8_t *shared_counters;   // the child's counters, seen by both processes
size_t counter_bytes;

void remove_work_directory() {
  if (work_directory.empty()) return;
  std::string command = "rm -rf '" + work_directory + "'";
  if (system(command.c_str()) != 0) {
    // Nothing more can be done at exit.
  }
}

void set_up() {
  if (!work_directory.empty()) return;
  char pattern[] = "/tmp/quelm-fuzz-XXXXXX";
  if (!mkdtemp(pattern)) {
    perror("fuzz: mkdtemp");
    abort();
  }
  work_directory = pattern;
  atexit(remove_work_directory);
  if (__start___sancov_cntrs && +__stop___sancov_cntrs > +__start___sancov_cntrs) {
    counter_bytes = size_t(__stop___sancov_cntrs - __start___sancov_cntrs);
    void *map = mmap(nullptr, counter_bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
                     -1, 0);
    if (map == MAP_FAILED) {
      perror("fuzz: mmap");
      abort();
    }
    shared_counters = static_cast<uint8_t *>(map);
  }
}

// In the child: its counters to the shared copy.
void hand_back_counters() {
  if (shared_counters) memcpy(shared_counters, __start___sancov_cntrs, counter_bytes);
}

// In the child: however the program ends (returning, exit, a sanitizer
// report), the counters are handed back and the process ends with the
// program's status, before any exit handler of the fuzzer runs.
void child_exit_handler(int status, void *) {
  hand_back_counters();
  if (&internal_errors_reported && internal_errors_reported) status = internal_error_status;
  _exit(status);
}
void child_death_callback() { hand_back_counters(); }

}  // namespace

void fuzz_run_program(const uint8_t *data, size_t size, const char *name,
                      int (*program)(int argc, char **argv), const char *const *args) {
  set_up();
  std::string path = work_directory + "/" + name;
  FILE *input = fopen(path.c_str(), "wb");
  if (!input || fwrite(data, 1, size, input) != size || fclose(input) != 0) {
    perror("fuzz: writing the input");
    abort();
  }
  std::vector<std::string> words;
  for (const char *const *arg = args; *arg; arg++) words.push_back(strcmp(*arg, "@") ? *arg : path);

  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) {
    perror("fuzz: pipe");
    abort();
  }
  fflush(nullptr);
  pid_t child = fork();
  if (child < 0) {
    perror("fuzz: fork");
    abort();
  }
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(pipe_ends[1], 2);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    close(null);
    on_exit(child_exit_handler, nullptr);
    __sanitizer_set_death_callback(child_death_callback);
    std::vector<char *> argv;
    for (std::string &word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int status = program(int(argv.size() - 1), argv.data());
    if (__lsan_do_recoverable_leak_check()) status = sanitizer_status;
    child_exit_handler(status, nullptr);
  }
  close(pipe_ends[1]);
  std::string text;
  char buffer[4096];
  for (;;) {
    // The fuzzer's timer interrupts the wait now and then.
    ssize_t n = read(pipe_ends[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // Long runs of messages are kept in part: enough to classify and show.
    if (text.size() < (1u << 20)) text.append(buffer, size_t(n));
  }
  close(pipe_ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  if (shared_counters) memcpy(__start___sancov_cntrs, shared_counters, counter_bytes);

  bool fault = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == sanitizer_status) ||
               (WIFEXITED(status) && WEXITSTATUS(status) > 1);
  if (fault) {
    fwrite(text.data(), 1, text.size(), stderr);
    if (WIFSIGNALED(status))
      fprintf(stderr, "fuzz: the program was killed by signal %d\n", WTERMSIG(status));
    else
      fprintf(stderr, "fuzz: the program ended with status %d\n", WEXITSTATUS(status));
    abort();
  }
}

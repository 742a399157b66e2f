// Running a computation on a stack of its own.
#include "support/large-stack.h"

#include <pthread.h>
#include <sys/resource.h>

namespace {

struct stack_job {
  int (*fn)(void *);
  void *data;
  int result;
};

void *run_job(void *arg) {
  stack_job *job = static_cast<stack_job *>(arg);
  job->result = job->fn(job->data);
  return nullptr;
}

struct main_call {
  int (*main_fn)(int, char **);
  int argc;
  char **argv;
};

int run_main(void *data) {
  main_call *call = static_cast<main_call *>(data);
  return call->main_fn(call->argc, call->argv);
}

}  // namespace

int run_on_large_stack(int (*fn)(void *), void *data) {
  stack_job job = {fn, data, 0};
  pthread_t thread;
  bool started = false;
  // Under an address-space limit the stack takes at most a quarter of it,
  // leaving the rest to the heap, and each half is tried in turn when even
  // that cannot be mapped: any of them is far deeper than the caller's.
  size_t first = large_stack_bytes;
  rlimit limit;
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    while (first > smallest_large_stack_bytes && first > limit.rlim_cur / 4) first /= 2;
  for (size_t bytes = first; !started && bytes >= smallest_large_stack_bytes; bytes /= 2) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) break;
    started = pthread_attr_setstacksize(&attr, bytes) == 0 && pthread_create(&thread, &attr, run_job, &job) == 0;
    pthread_attr_destroy(&attr);
  }
  if (!started) return fn(data);
  pthread_join(thread, nullptr);
  return job.result;
}

int run_main_on_large_stack(int (*main_fn)(int, char **), int argc, char **argv) {
  main_call call = {main_fn, argc, argv};
  return run_on_large_stack(run_main, &call);
}

// Running a computation on a stack of its own.
#include "support/large-stack.h"

#include <pthread.h>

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
  pthread_attr_t attr;
  pthread_t thread;
  bool started = false;
  if (pthread_attr_init(&attr) == 0) {
    started = pthread_attr_setstacksize(&attr, large_stack_bytes) == 0 &&
              pthread_create(&thread, &attr, run_job, &job) == 0;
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

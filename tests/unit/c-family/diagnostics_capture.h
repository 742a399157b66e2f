// The diagnostics that a piece of the front end writes, as text: the
// tests compare them with the exact lines expected.
#ifndef QUELM_TESTS_UNIT_C_FAMILY_DIAGNOSTICS_CAPTURE_H
#define QUELM_TESTS_UNIT_C_FAMILY_DIAGNOSTICS_CAPTURE_H

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/toplev.h"

// Runs `work` with messages placed at t.c:1 and returns what it wrote on
// the error stream.
template <typename F>
std::string captured_diagnostics(F work) {
  current_input_name = "t.c";
  current_line = 1;
  std::fflush(stderr);
  char path[] = "/tmp/c-family-diagnostics-XXXXXX";
  int fd = mkstemp(path);
  int saved = dup(2);
  dup2(fd, 2);
  work();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::string text;
  char buffer[4096];
  lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  close(fd);
  unlink(path);
  return text;
}

#endif

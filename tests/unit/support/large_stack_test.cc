#include "support/large-stack.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Recursion that needs far more than a default thread's stack: 100000
// frames of more than 256 bytes each.
int depth_of(int n) {
  volatile char frame[256];
  std::memset(const_cast<char *>(frame), n & 0x7f, sizeof frame);
  if (n == 0) return frame[0];
  return depth_of(n - 1) + 1 + (frame[n % 256] & 0);
}

}  // namespace

TEST(LargeStack, DeepRecursionCompletes) {
  int depth = 100000;
  int result = run_on_large_stack(
      [](void *data) { return depth_of(*static_cast<int *>(data)); }, &depth);
  EXPECT_EQ(result, 100000);
}

TEST(LargeStack, ResultAndDataPassThrough) {
  struct job {
    int in, out;
  } j = {20, 0};
  int status = run_on_large_stack(
      [](void *data) {
        job *p = static_cast<job *>(data);
        p->out = p->in * 2;
        return 3;
      },
      &j);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(j.out, 40);
}

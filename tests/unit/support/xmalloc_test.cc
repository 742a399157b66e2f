#include "support/xmalloc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

// Under AddressSanitizer an impossible allocation must come back as null,
// as it does from the system allocator, so that the out-of-memory path runs.
extern "C" __attribute__((used)) const char *__asan_default_options() {
  return "allocator_may_return_null=1";
}

TEST(Xmalloc, ConcatJoinsUpToTheNullArgument) {
  char *s = concat("in", "", "clude/", "stdio.h", nullptr);
  EXPECT_STREQ(s, "include/stdio.h");
  std::free(s);
  s = concat(nullptr);
  EXPECT_STREQ(s, "");
  std::free(s);
}

TEST(Xmalloc, AsprintfFormatsTextOfAnyLength) {
  std::string long_arg(5000, 'x');
  char *s = xasprintf("%s:%d: %s", "file.c", 42, long_arg.c_str());
  EXPECT_EQ(std::string(s), "file.c:42: " + long_arg);
  std::free(s);
}

TEST(Xmalloc, Duplicates) {
  char *s = xstrndup("abcdef", 3);
  EXPECT_STREQ(s, "abc");
  std::free(s);
  s = xstrndup("ab\0cd", 5);  // stops at the NUL
  EXPECT_STREQ(s, "ab");
  std::free(s);

  const char data[3] = {1, 2, 3};
  unsigned char *m = static_cast<unsigned char *>(xmemdup(data, 3, 8));
  const unsigned char expected[8] = {1, 2, 3, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(m, expected, 8), 0);
  std::free(m);

  // Zero-sized requests still give distinct, freeable storage.
  void *a = xmalloc(0), *b = xrealloc(nullptr, 0);
  EXPECT_NE(a, nullptr);
  EXPECT_NE(a, b);
  std::free(a);
  std::free(b);
}

TEST(XmallocDeathTest, ExhaustionEndsTheProgramWithAMessage) {
  // (The sanitizer may add a warning line of its own before ours.)
  const char *message = "(^|\n)compiler: out of memory allocating [0-9]+ bytes after a total of [0-9]+ bytes\n$";
  EXPECT_EXIT(xmalloc(SIZE_MAX), testing::ExitedWithCode(1), message);
  EXPECT_EXIT(xcalloc(SIZE_MAX / 2, 4), testing::ExitedWithCode(1), message);
  EXPECT_EXIT(
      {
        xmalloc_set_program_name("preprocessor");
        xrealloc(xmalloc(16), SIZE_MAX);
      },
      testing::ExitedWithCode(1), "(^|\n)preprocessor: out of memory allocating [0-9]+ bytes after a total of [0-9]+ bytes\n$");
}

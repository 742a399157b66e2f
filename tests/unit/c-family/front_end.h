// Shared set-up of the C front end's tests: the front end starts as a
// run starts it, with options and a main file, in a child process of the
// test (the standard nodes are made once per run).
#ifndef QUELM_TESTS_UNIT_C_FAMILY_FRONT_END_H
#define QUELM_TESTS_UNIT_C_FAMILY_FRONT_END_H

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Decodes the options, starts the back end and the front end on a file
// holding `source`.
void start_front_end(const std::vector<std::string> &options, const std::string &source = "");

// Runs `check` after start_front_end in a child process; the test fails
// when a check in the child fails.
template <typename F>
void in_front_end(const std::vector<std::string> &options, const std::string &source, F check) {
  EXPECT_EXIT(
      {
        start_front_end(options, source);
        check();
        std::fflush(nullptr);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

template <typename F>
void in_front_end(const std::vector<std::string> &options, F check) {
  in_front_end(options, "", check);
}

#endif

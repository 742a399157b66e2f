// The state of a run for the driver's tests: every test starts from the
// defaults, with the diagnostics captured in a file, and can decode a
// command line.
#ifndef QUELM_TESTS_UNIT_CORE_DRIVER_FIXTURE_H
#define QUELM_TESTS_UNIT_CORE_DRIVER_FIXTURE_H

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/diagnostic.h"
#include "core/opts.h"
#include "core/toplev.h"

inline std::string read_stream(std::FILE *stream) {
  std::fflush(stream);
  std::string text;
  std::rewind(stream);
  for (int c; (c = std::fgetc(stream)) != EOF;) text += static_cast<char>(c);
  return text;
}

// Text written to a stream by fn.
template <class F>
std::string stream_text(F fn) {
  std::FILE *f = std::tmpfile();
  fn(f);
  std::string text = read_stream(f);
  std::fclose(f);
  return text;
}

class DriverState : public ::testing::Test {
protected:
  void SetUp() override {
    capture = std::tmpfile();
    fresh();
  }
  void TearDown() override {
    std::fclose(capture);
    reset_compiler_state();
  }
  // Back to the defaults, still capturing the messages.
  void fresh() {
    reset_compiler_state();
    program_name = "compiler";
    global_diag_buffer->stream = capture;
  }
  // Decodes the words as the command line after the program name.
  void parse(std::vector<std::string> words) {
    set_words(std::move(words));
    parse_command_options(static_cast<int>(storage.size()), pointers.data());
  }
  // Decodes the words and post-processes the options, as a run does.
  void process(std::vector<std::string> words) {
    parse(std::move(words));
    check_option_consistency();
  }
  // argv for the words after the program name.
  void set_words(std::vector<std::string> words, const char *program = "compiler") {
    storage = std::move(words);
    storage.insert(storage.begin(), program);
    pointers.clear();
    for (std::string &w : storage) pointers.push_back(w.data());
    pointers.push_back(nullptr);
  }
  // Everything reported so far.
  std::string messages() { return read_stream(capture); }

  std::FILE *capture = nullptr;
  std::vector<std::string> storage;
  std::vector<char *> pointers;
};

#endif

#include "front_end.h"

#include <unistd.h>

#include <cstdio>

#include "c-family/c-lang.h"
#include "core/langhooks.h"
#include "core/opts.h"
#include "core/toplev.h"
#include "tree/tree.h"

void start_front_end(const std::vector<std::string> &options, const std::string &source) {
  char path[] = "/tmp/c-family-test-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, source.data(), source.size()), ssize_t(source.size()));
  close(fd);

  static std::vector<std::string> words;
  static std::vector<char *> argv;
  words = {"compiler", "-quiet"};
  words.insert(words.end(), options.begin(), options.end());
  words.push_back(path);
  argv.clear();
  for (std::string &w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  // The program's test environment has made the shared type nodes; the
  // front end makes them again here, as a run does.
  size_types_set = 0;
  reset_compiler_state();
  reset_c_front_end();
  init_program_and_diagnostics("compiler");
  parse_command_options(int(words.size()), argv.data());
  check_option_consistency();
  init_back_end();
  // Declarations reach the assembler output, which writes to a stream of
  // its own here.
  asm_output = std::tmpfile();
  const char *name = language_hooks.init(input_name);
  unlink(path);
  ASSERT_NE(name, nullptr);
  current_input_name = name;
}

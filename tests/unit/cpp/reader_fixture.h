// A reader on a text written to a temporary file, for the unit tests.
#ifndef QUELM_TESTS_UNIT_CPP_READER_FIXTURE_H
#define QUELM_TESTS_UNIT_CPP_READER_FIXTURE_H

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

#include "cpp/cpplib.h"
#include "support/hex.h"

class TestReader {
 public:
  // Starts a reader on `text` and a newline with the given options (the
  // file name is added); the main file has been read when this returns.
  explicit TestReader(const std::string &text, std::initializer_list<const char *> options = {}) {
    hex_init();
    char name[] = "/tmp/cpp-unit-XXXXXX";
    int fd = mkstemp(name);
    path_ = name;
    FILE *f = fdopen(fd, "w");
    fwrite(text.data(), 1, text.size(), f);
    putc('\n', f);
    fclose(f);
    reader_ = pp_create_reader(lang_zeb89);
    std::vector<std::string> words(options.begin(), options.end());
    words.push_back(path_);
    std::vector<char *> argv;
    for (std::string &w : words) argv.push_back(w.data());
    pp_handle_options(reader_, int(argv.size()), argv.data());
    pp_post_options(reader_);
    pp_start_main_file(reader_, path_.c_str(), nullptr);
    pp_finish_options(reader_);
  }
  ~TestReader() {
    pp_destroy_reader(reader_);
    unlink(path_.c_str());
  }
  TestReader(const TestReader &) = delete;
  TestReader &operator=(const TestReader &) = delete;

  pp_reader *get() const { return reader_; }

  // The remaining tokens themselves (padding passed over, as clients do).
  std::vector<pp_token> token_values() {
    std::vector<pp_token> result;
    for (const pp_token *t = pp_next_token(reader_); t->type != CPP_EOF; t = pp_next_token(reader_))
      if (t->type != CPP_PADDING) result.push_back(*t);
    return result;
  }

  // The remaining tokens other than padding as "KIND text" words (flags in brackets when the
  // token is a digraph or a named operator).
  std::vector<std::string> tokens() {
    std::vector<std::string> result;
    for (const pp_token *t = pp_next_token(reader_); t->type != CPP_EOF;
         t = pp_next_token(reader_)) {
      if (t->type == CPP_PADDING) continue;
      std::string word = pp_token_type_name(t->type);
      word += ' ';
      word += reinterpret_cast<const char *>(pp_token_as_text(reader_, t));
      if (t->flags & DIGRAPH) word += " [digraph]";
      if (t->flags & NAMED_OP) word += " [named]";
      result.push_back(word);
    }
    return result;
  }

 private:
  std::string path_;
  pp_reader *reader_;
};

#endif

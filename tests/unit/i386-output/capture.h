// The text that a function writes to the assembler output stream.
#ifndef QUELM_TESTS_UNIT_I386_OUTPUT_CAPTURE_H
#define QUELM_TESTS_UNIT_I386_OUTPUT_CAPTURE_H

#include <cstdio>
#include <functional>
#include <string>

#include "core/toplev.h"

// Runs fn with the assembler output going to a stream of its own (which
// fn also receives) and answers what was written.
inline std::string captured_output(const std::function<void(FILE *)> &fn) {
  FILE *stream = std::tmpfile();
  FILE *saved = asm_output;
  asm_output = stream;
  fn(stream);
  asm_output = saved;
  std::fflush(stream);
  std::rewind(stream);
  std::string text;
  for (int c; (c = std::fgetc(stream)) != EOF;) text += static_cast<char>(c);
  std::fclose(stream);
  return text;
}

#endif

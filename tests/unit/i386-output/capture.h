// The text that a function writes to the assembler output stream.
#ifndef QUELM_TESTS_UNIT_I386_OUTPUT_CAPTURE_H
#define QUELM_TESTS_UNIT_I386_OUTPUT_CAPTURE_H

#include <cstdio>
#include <functional>
#include <string>

#include "core/toplev.h"
#include "tests/unit/core/driver_fixture.h"

// Runs fn with the assembler output going to a stream of its own (which
// fn also receives) and answers what was written.
inline std::string captured_output(const std::function<void(FILE *)> &fn) {
  return stream_text([&fn](FILE *stream) {
    FILE *saved = asm_output;
    asm_output = stream;
    fn(stream);
    asm_output = saved;
  });
}

#endif

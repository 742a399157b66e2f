// Shared set-up of the output tests: the heap, trees and RTL constants
// once per program, the target settings of a fresh run per test, and the
// text that a printer writes.
#ifndef QUELM_TESTS_UNIT_I386_OUTPUT_OUTPUT_TEST_H
#define QUELM_TESTS_UNIT_I386_OUTPUT_OUTPUT_TEST_H

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "output/final.h"
#include "rtl/rtl.h"

// What the stand-in of the operand-error reporter received, one message a
// line.
extern std::string standin_operand_errors;
// The templates that the stand-in template writer received, one a line.
extern std::string standin_templates;
// The answer of the stand-in forward-branch test.
extern int standin_forward_branch;

class OutputTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The text that fn writes to the assembler output in the dialect.
  std::string written(int dialect, const std::function<void(FILE *)> &fn);
  // print_operand of x for the letter in both dialects, "AT&T|Intel".
  std::string both(rtx x, int code);
};

inline rtx reg(machine_mode mode, int regno) { return gen_raw_REG(mode, regno); }
inline rtx cint(int32_t value) { return gen_rtx_CONST_INT(VOID, value); }
inline rtx mem(machine_mode mode, rtx address) { return gen_rtx_MEM(mode, address); }
inline rtx plus(rtx a, rtx b) { return gen_rtx(PLUS, SI, a, b); }
inline rtx mult(rtx a, rtx b) { return gen_rtx(MULT, SI, a, b); }
inline rtx symbol(const char *name) { return gen_rtx(SYMBOL_REF, SI, name); }
// (mem:MODE (plus (reg bp) (const_int -8)))
inline rtx frame_slot(machine_mode mode) { return mem(mode, plus(reg(SI, 6), cint(-8))); }

#endif

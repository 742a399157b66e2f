// Shared set-up of the RTL tests: one initialisation of the heap, the
// diagnostics and the shared constants per program, a fresh emission state
// and default flags per test (no register records left from the last), and
// short builders of common expressions.
#ifndef QUELM_TESTS_UNIT_RTL_RTL_TEST_H
#define QUELM_TESTS_UNIT_RTL_RTL_TEST_H

#include <gtest/gtest.h>

#include <string>

#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"

// Whether the stand-in target says that the clobbers it adds name hard
// registers.
extern int standin_added_clobbers_hard_reg;

class RtlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

inline rtx reg(machine_mode mode, int regno) { return gen_raw_REG(mode, regno); }
inline rtx cint(int32_t value) { return gen_rtx_CONST_INT(VOID, value); }
inline rtx mem(machine_mode mode, rtx address) { return gen_rtx_MEM(mode, address); }
inline rtx set(rtx dest, rtx src) { return gen_rtx_fmt_ee(SET, VOID, dest, src); }
inline rtx plus(machine_mode mode, rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, mode, a, b); }
rtx parallel(std::initializer_list<rtx> elements);
rtx sequence(std::initializer_list<rtx> insns);

// The printer's text of x.
std::string rtl_text(rtx x);
// The listing of an insn chain.
std::string chain_text(rtx first);

#endif

// The vector-operand rule of the built-in functions: the shared constant
// zero in a vector operand becomes a new register cleared by the MMX or
// SSE clearing pattern (through a subreg for the modes of neither);
// anything else passes as it is.
#include <gtest/gtest.h>

#include "target-i386/i386-builtins.h"
#include "tests/unit/target-i386/expand_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using VectorOperand = ExpandTest;

TEST_F(VectorOperand, SharedZeroBecomesAClearedRegister) {
  struct {
    machine_mode mode;
    const char *insn;
  } cases[] = {
      {V4SF, "(set (reg:V4SF N) (unspec:V4SF [(const_int 0)] 45))"},
      {V4SI, "(set (subreg:V4SF (reg:V4SI N) 0) (unspec:V4SF [(const_int 0)] 45))"},
      {DI, "(set (reg:DI N) (unspec:DI [(const_int 0)] 45))"},
      {V4HI, "(set (subreg:DI (reg:V4HI N) 0) (unspec:DI [(const_int 0)] 45))"},
      {V2SF, "(set (subreg:DI (reg:V2SF N) 0) (unspec:DI [(const_int 0)] 45))"},
  };
  for (const auto &c : cases) {
    delete_insns_since(nullptr);
    rtx x = ix86_builtin_vector_operand(const_int_0, c.mode);
    ASSERT_EQ(code_of(x), REG);
    EXPECT_EQ(mode_of(x), c.mode);
    std::string insn = c.insn;
    insn.replace(insn.find('N'), 1, std::to_string(reg_number(x)));
    EXPECT_EQ(emitted(), (Strings{insn})) << int(c.mode);
  }
}

TEST_F(VectorOperand, AnythingElsePasses) {
  rtx reg = gen_reg_rtx(V4SF);
  EXPECT_EQ(ix86_builtin_vector_operand(reg, V4SF), reg);
  EXPECT_EQ(ix86_builtin_vector_operand(cint(1), V4SF), cint(1));
  EXPECT_TRUE(emitted().empty());
}

}  // namespace

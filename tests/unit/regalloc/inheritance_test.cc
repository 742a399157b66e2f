// Reload inheritance over small functions of hand-built insns: a value
// stays in its reload register for the next insn that needs it, and a
// store that the value then passes by is deleted.
#include "regalloc/reload1.h"

#include "regalloc/regclass.h"
#include "rtl/recog.h"
#include "tests/unit/regalloc/regalloc_fixture.h"
#include "tree/tree.h"

namespace {

class Inheritance : public RegallocTest {
 protected:
  void SetUp() override {
    RegallocTest::SetUp();
    start({"-O1"});
    current_function_tree = error_mark_tree;
  }
};

rtx global_word(const char *name) { return mem(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, name)); }
rtx add_insn(rtx dest, rtx a, rtx b) {
  return emit_recognised(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, set(dest, plus(a, b)), flags_clobber())));
}

// x lives in two blocks and global allocation gives it no register, so
// it lives in memory.  The sum is stored into x's slot
// and read back by the next insn, where x dies: that insn takes x from the
// reload register and the store goes.  The label keeps the load before
// the sum.
TEST_F(Inheritance, AStoreWhoseValueTheNextInsnTakesFromTheRegisterGoes) {
  rtx x = gen_reg_rtx(SI);
  emit_recognised(set(x, global_word("in")));
  emit_label(new_code_label());
  add_insn(x, x, x);
  emit_recognised(set(global_word("out"), x));
  EXPECT_EQ(allocate_leaving_global_pseudos_in_memory(), 0);
  EXPECT_EQ(insn_lines(), (std::vector<std::string>{
                              "(set (reg:SI 0 eax) (mem:SI (symbol_ref:SI (\"in\")) [0 S4 A8]))",
                              "(set (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -4 [0xfffffffc])) [0 S4 A8]) (reg:SI 0 eax))",
                              "(set (reg:SI 0 eax) (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -4 [0xfffffffc])) [0 S4 A8]))",
                              "(parallel[ (set (reg:SI 0 eax) (plus:SI (reg:SI 0 eax) (reg:SI 0 eax))) "
                              "(clobber (reg:CC 17 flags)) ] )",
                              "(set (mem:SI (symbol_ref:SI (\"out\")) [0 S4 A8]) (reg:SI 0 eax))"}));
}

// The same value is loaded again where a store into its reload register
// comes between, and where a label does; without optimisation always.
// x lives in memory, as in the test above.
TEST_F(Inheritance, AStoreIntoTheRegisterOrALabelInBetweenLoadsAgain) {
  struct Case {
    const char *name;
    bool optimise, clobber, label;
    int loads;
  } cases[] = {
      {"nothing between", true, false, false, 1},
      {"a store into eax", true, true, false, 2},
      {"a label", true, false, true, 2},
      {"not optimising", false, false, false, 2},
  };
  for (const Case &c : cases) {
    start({c.optimise ? "-O1" : "-O0"});
    current_function_tree = error_mark_tree;
    rtx x = gen_reg_rtx(SI);
    emit_recognised(set(x, global_word("in")));
    emit_label(new_code_label());
    emit_recognised(set(global_word("a"), x));
    if (c.clobber) {
      emit_recognised(set(hreg(SI, 0), global_word("z")));
      emit_recognised(set(global_word("w"), hreg(SI, 0)));
    }
    if (c.label) emit_label(new_code_label());
    emit_recognised(set(global_word("b"), x));
    EXPECT_EQ(c.optimise ? allocate_leaving_global_pseudos_in_memory() : allocate_registers(), 0) << c.name;
    int loads = 0;
    for (const std::string &line : insn_lines())
      if (line.find("(set (reg:SI 0 eax) (mem:SI (plus:SI (reg/f:SI 6 ebp)") == 0) loads++;
    EXPECT_EQ(loads, c.loads) << c.name;
  }
}

}  // namespace

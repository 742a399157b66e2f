// The merging of stack-pointer adjustments within a block, over
// hand-built insn chains.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opt/regmove.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

// Emits short insn chains around the stack pointer, merges their adjustments and compares a
// one-line text of what is left with the expected text. The free functions append insns to the
// function currently open, and merged() then builds the flow graph, runs the pass and renders the
// chain through describe(). Rows must not see each other's insns, so the test closes and reopens
// the function before each one.
[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

class StackAdjustments : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"}, 0);
  }
  void TearDown() override {
    close_function();
    DriverState::TearDown();
  }
  // The chain after merging, one word per insn: "sp+N", "mem(sp+N)=",
  // "push", "call" or "other".
  std::string merged() {
    // The flow graph is built from the finished chain, so every insn of a row has to be emitted
    // before this call.
    build_cfg(chain_first_insn());
    merge_stack_adjustments();
    std::string text;
    // The head is fetched again after the pass, which may have removed the first insn; notes are
    // skipped.
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
      if (!insn_p(insn)) continue;
      if (!text.empty()) text += " ";
      text += describe(insn);
    }
    return text;
  }
  // Calls are recognised by insn code before the pattern is looked at. A set of the stack pointer
  // is taken to be a sum with a constant second operand, which is the form adjust() emits.
  // Negative amounts keep their sign after the plus, as in "sp+-8".
  static std::string describe(rtx insn) {
    if (code_of(insn) == CALL_INSN) return "call";
    rtx pattern = insn_pattern(insn);
    // The SET comes first in the PARALLEL that adjust() builds, ahead of the flags clobber.
    if (code_of(pattern) == PARALLEL) pattern = rtx_vec_elt(pattern, 0, 0);
    if (code_of(pattern) != SET) return "other";
    rtx dest = set_dest(pattern), src = set_src(pattern);
    if (code_of(dest) == REG && reg_number(dest) == stack_pointer_regnum)
      return "sp+" + std::to_string(int_value(rtx_op(src, 1)));
    if (code_of(dest) == MEM) {
      rtx a = mem_address(dest);
      if (code_of(a) == PRE_DEC) return "push";
      if (code_of(a) == REG) return "mem(sp)=";
      if (code_of(a) == PLUS && code_of(rtx_op(a, 1)) == CONST_INT)
        return "mem(sp+" + std::to_string(int_value(rtx_op(a, 1))) + ")=";
    }
    return "other";
  }
};

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx sp() { return stack_pointer_reg; }
rtx eax() { return gen_rtx_REG(SI, 0); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
// The addition carries a flags clobber, as an i386 add changes the flags.
void adjust(int c) {
  rtx s = set(sp(), gen_rtx_fmt_ee(PLUS, SI, sp(), cint(c)));
  emit_insn(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, s, gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_REG(CC, 17)))));
}
// An SImode pre-decrement moves the stack pointer by 4, so this push cancels a deallocation of 4
// but not one of 8.
void push() { emit_insn(set(gen_rtx_MEM(SI, gen_rtx_fmt_e(PRE_DEC, SI, sp())), eax())); }
void store_at(int offset) {
  // Offset zero uses the bare stack pointer, since sp + 0 is not a canonical address.
  rtx a = offset ? gen_rtx_fmt_ee(PLUS, SI, sp(), cint(offset)) : sp();
  emit_insn(set(gen_rtx_MEM(SI, a), eax()));
}
// The second operand is a register, so describe() finds no constant offset and answers "other".
void store_indexed() {
  emit_insn(set(gen_rtx_MEM(SI, gen_rtx_fmt_ee(PLUS, SI, sp(), gen_rtx_REG(SI, 1))), eax()));
}
void call() {
  rtx target = gen_rtx_MEM(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "g"));
  emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, target, cint(0)));
}
// Leaves one insn in the chain when the adjustments around it cancel out.
void use_eax() { emit_insn(gen_rtx_fmt_e(USE, VOID, eax())); }

TEST_F(StackAdjustments, NeighboursMergeOrStayAsTheStackAllows) {
  struct row {
    const char *what;
    void (*build)();
    const char *expected;
  } rows[] = {
      {"a deallocation then an allocation: one insn", [] { adjust(16), adjust(-8); }, "sp+8"},
      {"an allocation then a deallocation: two insns", [] { adjust(-8), adjust(8); }, "sp+-8 sp+8"},
      {"adjustments that cancel: none", [] { adjust(8), adjust(-8), use_eax(); }, "other"},
      {"two allocations: one, references between moved", [] { adjust(-4), store_at(0), adjust(-8); },
       "sp+-12 mem(sp+8)="},
      {"two deallocations: one, references between moved", [] { adjust(4), store_at(4), adjust(8); },
       "mem(sp+8)= sp+12"},
      {"a deallocation then a push of its size: a store", [] { adjust(4), push(); }, "mem(sp)="},
      {"a push of another size stays", [] { adjust(8), push(); }, "sp+8 push"},
      {"a call stops merging", [] { adjust(16), call(), adjust(-8); }, "sp+16 call sp+-8"},
      {"a reference not at sp plus a constant stops merging", [] { adjust(16), store_indexed(), adjust(-8); },
       "sp+16 other sp+-8"},
  };
  for (const row &r : rows) {
    // SetUp has already opened a function, so closing comes first; TearDown closes the one the
    // last row leaves open.
    close_function();
    fresh();
    open_function({"-O2"}, 0);
    r.build();
    EXPECT_EQ(merged(), r.expected) << r.what;
  }
}

}  // namespace

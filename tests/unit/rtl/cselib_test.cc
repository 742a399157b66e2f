// Value numbering within blocks: equal values, invalidation by stores,
// calls and labels, and the substitution of values.
#include "core/vgc.h"
#include "regalloc/regclass.h"
#include "rtl/cselib.h"
#include "tests/unit/rtl/rtl_test.h"

namespace {

class RtlCselib : public RtlTest {
 protected:
  void SetUp() override {
    RtlTest::SetUp();
    cselib_start();
  }
  void TearDown() override {
    cselib_stop();
    RtlTest::TearDown();
  }
  // Emits and scans an insn.
  static rtx scan(rtx pattern) {
    rtx insn = emit_insn(pattern);
    cselib_scan_insn(insn);
    return insn;
  }
  static bool known(rtx x) { return cselib_value_lookup(x, mode_of(x), false) != nullptr; }
};

rtx sym(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }

}  // namespace

TEST_F(RtlCselib, EqualValuesSurviveAChangeOfTheirSource) {
  rtx r1 = reg(SI, 60), r2 = reg(SI, 61), r3 = reg(SI, 62);
  scan(set(r1, plus(SI, r2, cint(4))));
  scan(set(r3, plus(SI, r2, cint(4))));
  EXPECT_TRUE(rtx_equal_for_cselib_p(r1, r3));
  EXPECT_FALSE(rtx_equal_for_cselib_p(r1, r2));
  cselib_value *old_sum = cselib_value_lookup(plus(SI, r2, cint(4)), SI, false);
  ASSERT_TRUE(old_sum);
  EXPECT_EQ(cselib_value_lookup(r1, SI, false), old_sum);

  scan(set(r2, cint(7)));
  EXPECT_TRUE(rtx_equal_for_cselib_p(r1, r3)) << "both keep the old value";
  cselib_value *new_sum = cselib_value_lookup(plus(SI, r2, cint(4)), SI, true);
  EXPECT_NE(new_sum, old_sum);
  EXPECT_TRUE(rtx_equal_for_cselib_p(r2, cint(7)));

  rtx substituted = cselib_subst_to_values(plus(SI, r1, r2));
  EXPECT_EQ(code_of(rtx_op(substituted, 0)), VALUE);
  EXPECT_EQ(cselib_value_of(rtx_op(substituted, 0)), old_sum);
  EXPECT_TRUE(rtx_mentions_cselib_value(substituted, false));
  EXPECT_FALSE(rtx_mentions_cselib_value(substituted, true));
}

TEST_F(RtlCselib, StoresInvalidateMemoryTheyMayTouch) {
  rtx r1 = reg(SI, 60), r2 = reg(SI, 61), r9 = reg(SI, 69);
  rtx at_a = mem(SI, sym("a"));
  scan(set(r1, at_a));
  EXPECT_TRUE(rtx_equal_for_cselib_p(r1, mem(SI, sym("a"))));
  scan(set(mem(SI, sym("b")), r2));
  EXPECT_TRUE(known(mem(SI, sym("a")))) << "a store to another symbol";
  EXPECT_TRUE(rtx_equal_for_cselib_p(mem(SI, sym("b")), r2)) << "the stored value is remembered";
  scan(set(mem(SI, r9), r2));
  EXPECT_FALSE(known(mem(SI, sym("a")))) << "a store through an unknown address";

  scan(set(r1, mem(SI, sym("a"))));
  scan(set(mem(BLK, sym("c")), r2));
  EXPECT_FALSE(known(mem(SI, sym("a")))) << "a block store touches everything";
}

// The value of a symbol does not depend on where its name is stored: the
// numbers of expression values are their hashes and order the table's
// walks, so a hash of the name's address made one input compile
// differently from run to run.
TEST_F(RtlCselib, ASymbolsValueFollowsItsNameNotItsAddress) {
  char first[] = "counter", second[] = "counter";
  ASSERT_NE(static_cast<void *>(first), static_cast<void *>(second));
  cselib_value *v = cselib_value_lookup(sym(first), SI, true);
  ASSERT_TRUE(v);
  EXPECT_EQ(cselib_value_lookup(sym(second), SI, false), v);
  EXPECT_EQ(cselib_value_lookup(plus(SI, sym(second), cint(4)), SI, true),
            cselib_value_lookup(plus(SI, sym(first), cint(4)), SI, false));
}

TEST_F(RtlCselib, WideHardRegisterWritesReachTheNextRegister) {
  rtx r60 = reg(SI, 60);
  scan(set(reg(SI, 1), r60));
  EXPECT_TRUE(rtx_equal_for_cselib_p(reg(SI, 1), r60));
  scan(set(reg(DI, 0), reg(DI, 62)));
  EXPECT_FALSE(rtx_equal_for_cselib_p(reg(SI, 1), r60));
  EXPECT_FALSE(known(reg(SI, 1)));

  // A value spanning two registers goes when its second register changes.
  scan(set(reg(DI, 3), reg(DI, 64)));
  EXPECT_TRUE(known(reg(DI, 3)));
  scan(set(reg(SI, 4), r60));
  EXPECT_FALSE(known(reg(DI, 3)));
}

TEST_F(RtlCselib, LabelsAndCallsForget) {
  rtx r1 = reg(SI, 60), r2 = reg(SI, 61);
  scan(set(r1, r2));
  EXPECT_TRUE(rtx_equal_for_cselib_p(r1, r2));
  rtx label = emit_label(new_code_label());
  cselib_scan_insn(label);
  EXPECT_FALSE(rtx_equal_for_cselib_p(r1, r2)) << "nothing is known after a label";

  rtx call = gen_rtx_fmt_ee(CALL, VOID, mem(QI, sym("f")), cint(0));
  for (int r : {0, 1, 2}) hard_reg_is_call_used[r] = 1;
  scan(set(reg(SI, 0), r2));
  scan(set(reg(SI, 3), r2));
  scan(set(r1, mem(SI, sym("g"))));
  rtx const_call = emit_call_insn(call);
  set_unchanging_flag(const_call);
  cselib_scan_insn(const_call);
  EXPECT_TRUE(known(mem(SI, sym("g")))) << "a const call keeps memory";
  EXPECT_FALSE(rtx_equal_for_cselib_p(reg(SI, 0), r2)) << "a call clobbers ax";
  EXPECT_TRUE(rtx_equal_for_cselib_p(reg(SI, 3), r2)) << "but not bx";
  for (int r : {0, 1, 2}) hard_reg_is_call_used[r] = 0;
  cselib_scan_insn(emit_call_insn(call));
  EXPECT_FALSE(known(mem(SI, sym("g")))) << "a plain call forgets memory";
  EXPECT_TRUE(rtx_equal_for_cselib_p(r1, r1));
}

TEST_F(RtlCselib, UselessValuesAreCollected) {
  rtx r1 = reg(SI, 60), r2 = reg(SI, 61), r9 = reg(SI, 69);
  rtx call = gen_rtx_fmt_ee(CALL, VOID, mem(QI, sym("f")), cint(0));
  // Each round leaves the previous load and the sum built on it without
  // locations; they are collected once more than 32 have piled up.
  for (int i = 0; i < 100; i++) {
    scan(set(r2, mem(SI, r9)));
    scan(set(r1, plus(SI, r2, r2)));
    cselib_scan_insn(emit_call_insn(call));
  }
  EXPECT_TRUE(rtx_equal_for_cselib_p(r1, plus(SI, r2, r2)));
  EXPECT_FALSE(known(mem(SI, r9)));
}

// A transient table answers as a plain one does, and leaves nothing in the
// collected heap: its value rtxs and the expressions made of them are the
// table's own.
// A transient table's values live outside the collected heap, yet count
// towards the collection schedule as the plain table's do, so that
// collections (and the types the collector drops) fall where they did.
TEST_F(RtlCselib, TransientTablesAnswerAlikeAndAllocateNothingCollected) {
  cselib_stop();
  rtx r1 = reg(SI, 60), r2 = reg(SI, 61), r3 = reg(SI, 62);
  rtx insns[] = {emit_insn(set(r1, cint(0))), emit_insn(set(r2, plus(SI, r3, cint(4)))),
                 emit_insn(set(r3, plus(SI, r3, cint(4)))), emit_insn(set(r1, r3))};
  rtx sum = plus(SI, r3, cint(4)), zero = cint(0);
  size_t counted[2] = {0, 0};
  for (bool transient : {false, true}) {
    SCOPED_TRACE(transient ? "transient" : "plain");
    size_t before = gc_allocated;
    if (transient)
      cselib_start_transient();
    else
      cselib_start();
    for (rtx insn : insns) cselib_scan_insn(insn);
    EXPECT_TRUE(rtx_equal_for_cselib_p(r1, r2));
    EXPECT_TRUE(rtx_equal_for_cselib_p(r3, r2));
    EXPECT_FALSE(rtx_equal_for_cselib_p(r1, zero));
    EXPECT_FALSE(rtx_equal_for_cselib_p(sum, r1)) << "r3 changed";
    EXPECT_TRUE(cselib_value_lookup(zero, SI, false)) << "a constant's value is found";
    cselib_value *v = cselib_value_lookup(r1, SI, false);
    ASSERT_TRUE(v);
    EXPECT_EQ(gc_heap_object_p(v->value_rtx), !transient);
    cselib_stop();
    counted[transient] = gc_allocated - before;
  }
  EXPECT_GT(counted[0], 0u);
  EXPECT_EQ(counted[1], counted[0]);
  cselib_start();
}

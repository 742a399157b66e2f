// Strength reduction's pieces over hand-built loops and induction records:
// cheap multiplications, the extension of giv values, giv combination,
// the test and rewrite of biv uses, and loop reversal.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "expand/expmed.h"
#include "expand/function.h"
#include "opt/loop.h"
#include "regalloc/regclass.h"
#include "rtl/cfgloop.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx plus(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, SI, a, b); }
rtx mult(rtx a, rtx b) { return gen_rtx_fmt_ee(MULT, SI, a, b); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx sym(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }
rtx flags() { return gen_rtx_REG(CC, 17); }

class LoopReduce : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"}, 20);
    dump = std::tmpfile();
    loop_dump_file = dump;
    info.reg_table = {};
    lp.info = &info;
  }
  void TearDown() override {
    loop_dump_file = nullptr;
    std::fclose(dump);
    for (void *p : records) std::free(p);
    uid_to_luid = nullptr;
    luid_map_size = 0;
    close_function();
    DriverState::TearDown();
  }
  std::string dumped() {
    std::fflush(dump);
    std::rewind(dump);
    std::string s;
    for (int c; (c = std::fgetc(dump)) != EOF;) s += char(c);
    return s;
  }
  induction_record *giv(int kind, rtx dest, rtx m, rtx a, int benefit) {
    auto *v = static_cast<induction_record *>(xcalloc(1, sizeof(induction_record)));
    records.push_back(v);
    v->giv_kind = kind;
    v->dest_reg = dest;
    v->mode = SI;
    v->mult_val = m;
    v->add_val = a;
    v->benefit = benefit;
    v->lifetime = 1;
    v->replaceable = 1;
    v->always_computable = 1;
    return v;
  }
  biv_class_record *biv_class(rtx reg) {
    auto *bl = static_cast<biv_class_record *>(xcalloc(1, sizeof(biv_class_record)));
    records.push_back(bl);
    bl->regno = reg_number(reg);
    bl->initial_value = reg;
    return bl;
  }
  static void add_giv(biv_class_record *bl, induction_record *v) {
    induction_record **tail = &bl->givs;
    while (*tail) tail = &(*tail)->next_iv;
    *tail = v;
  }
  // Numbers the insns and scans the registers as the driver would.
  void number() {
    luids.assign(size_t(insn_uid_limit()) + 1, 0);
    int luid = 0;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) luids[size_t(insn_uid(insn))] = ++luid;
    uid_to_luid = luids.data();
    luid_map_size = insn_uid_limit();
    last_luid = luid;
    regs_before_loop = regs_scanned_limit = register_count_now();
    reg_scan_insns(chain_first_insn(), register_count_now(), 0);
  }
  std::string insns_text() {
    std::string s;
    for (rtx p = chain_first_insn(); p; p = insn_next(p)) {
      if (code_of(p) != INSN && code_of(p) != JUMP_INSN) continue;
      char *buf = nullptr;
      size_t len = 0;
      FILE *f = open_memstream(&buf, &len);
      print_rtx_indented(f, insn_pattern(p), 0);
      std::fclose(f);
      s += buf;
      s += "\n";
      std::free(buf);
    }
    return s;
  }

  FILE *dump = nullptr;
  cfg_loop lp{};
  loop_info_record info{};
  std::vector<void *> records;
  std::vector<int> luids;
};

// A product needs no multiply insn when it is a constant or a few shifts
// and additions; a product of two registers, or by an awkward constant,
// does.
TEST_F(LoopReduce, MultiplyIsCheapForConstantsAndShifts) {
  init_arith_costs();
  struct {
    rtx a, b;
    int cheap;
  } cases[] = {
      {cint(3), cint(7), 1}, {r(0), cint(4), 1}, {cint(4), r(0), 1},
      {r(0), cint(1), 1},    {r(0), r(1), 0},    {r(0), cint(0x12345679), 0},
  };
  for (auto &c : cases) EXPECT_EQ(multiply_is_cheap(c.a, c.b), c.cheap) << int(&c - cases);

}

TEST_F(LoopReduce, GivExtensionWrapsOnlyRealValues) {
  induction_record *v = giv(1, r(0), cint(1), cint(0), 0);
  EXPECT_EQ(apply_giv_extension(v, r(1)), r(1));
  v->ext_dependent = gen_rtx_fmt_e(SIGN_EXTEND, DI, r(2));
  rtx x = apply_giv_extension(v, r(1));
  EXPECT_EQ(code_of(x), SIGN_EXTEND);
  EXPECT_EQ(mode_of(x), DI);
  EXPECT_EQ(rtx_op(x, 0), r(1));
  EXPECT_EQ(apply_giv_extension(v, cint(5)), cint(5)) << "a constant has no mode to extend";
}

// Address givs of one biv combine into a register giv when they differ
// from it by an invariant that an address can hold: a + 8 directly, and a
// multiple (m 8 against m 4) once the addend is scaled too.  A multiplier
// that is no multiple of the other's does not combine, nor does a giv into
// a narrower one.
TEST_F(LoopReduce, GivsCombineThroughExactMultiplesAndDifferences) {
  biv_class_record *bl = biv_class(r(0));
  rtx mem_insn = emit_insn(set(r(10), cint(0)));
  induction_record *g1 = giv(1, r(1), cint(4), r(5), 6);
  g1->insn = emit_insn(set(r(1), plus(mult(r(0), cint(4)), r(5))));
  g1->lifetime = 5;
  induction_record *g2 = giv(0, r(19), cint(4), plus(r(5), cint(8)), 2);
  g2->insn = mem_insn;
  g2->mem = gen_rtx_MEM(SI, r(19));
  induction_record *g3 = giv(0, r(19), cint(8), mult(r(5), cint(2)), 2);
  g3->insn = emit_insn(set(r(11), cint(0)));
  g3->mem = gen_rtx_MEM(SI, r(19));
  induction_record *g4 = giv(1, r(4), cint(6), r(5), 1);
  g4->insn = emit_insn(set(r(4), cint(0)));
  add_giv(bl, g1);
  add_giv(bl, g2);
  add_giv(bl, g3);
  add_giv(bl, g4);

  merge_equivalent_givs(&info.reg_table, bl);

  EXPECT_EQ(g2->same, g1);
  EXPECT_EQ(g3->same, g1);
  EXPECT_EQ(g4->same, nullptr) << "6 is no multiple of 4";
  EXPECT_EQ(g1->combined_count, 2);
  EXPECT_EQ(g1->lifetime, 7);
  ASSERT_EQ(code_of(g2->new_reg), PLUS);
  EXPECT_EQ(rtx_op(g2->new_reg, 0), r(1));
  EXPECT_EQ(int_value(rtx_op(g2->new_reg, 1)), 8);
  ASSERT_EQ(code_of(g3->new_reg), MULT);
  EXPECT_EQ(rtx_op(g3->new_reg, 0), r(1));
  EXPECT_EQ(int_value(rtx_op(g3->new_reg, 1)), 2);
  std::string d = dumped();
  EXPECT_NE(d.find("Sorted combine statistics:\n"), std::string::npos) << d;
  EXPECT_NE(d.find("giv at " + std::to_string(insn_uid(g2->insn)) + " combined with giv at " +
                   std::to_string(insn_uid(g1->insn)) + "; new benefit 6 + "),
            std::string::npos)
      << d;
}

// The quotient of -2^31 by -1 has no 32-bit value: no combination, and no
// trap while finding that out.
TEST_F(LoopReduce, NoCombinationThroughAnOverflowingQuotient) {
  biv_class_record *bl = biv_class(r(0));
  induction_record *g1 = giv(1, r(1), cint(-1), cint(0), 4);
  g1->insn = emit_insn(set(r(1), cint(0)));
  induction_record *g2 = giv(1, r(2), cint(INT32_MIN), cint(0), 4);
  g2->insn = emit_insn(set(r(2), cint(0)));
  add_giv(bl, g1);
  add_giv(bl, g2);
  merge_equivalent_givs(&info.reg_table, bl);
  EXPECT_EQ(g2->same, nullptr);
  EXPECT_EQ(g1->same, nullptr);
}

// A use of the biv in a comparison with a constant goes only through a giv
// with a positive constant multiplier and a pointer addend; any other use
// of the biv stays.
TEST_F(LoopReduce, BivUsesInComparisonsNeedAPointerGiv) {
  lp.start = emit_note(nullptr, NOTE_INSN_LOOP_BEG);
  rtx compare = emit_insn(set(flags(), gen_rtx_fmt_ee(COMPARE, CC, r(0), cint(100))));
  lp.end = emit_note(nullptr, NOTE_INSN_LOOP_END);
  number();
  biv_class_record *bl = biv_class(r(0));
  induction_record *plain = giv(1, r(1), cint(4), r(5), 4);
  add_giv(bl, plain);
  rtx x = insn_pattern(compare);
  EXPECT_EQ(eliminate_biv_in_expr(&lp, x, compare, bl, 0, nullptr), 0) << "addend not a pointer";
  induction_record *pointer = giv(1, r(2), cint(4), sym("a"), 4);
  add_giv(bl, pointer);
  EXPECT_EQ(eliminate_biv_in_expr(&lp, x, compare, bl, 0, nullptr), 1);
  pointer->mult_val = cint(-4);
  EXPECT_EQ(eliminate_biv_in_expr(&lp, x, compare, bl, 0, nullptr), 0) << "negative multiplier";
  pointer->mult_val = cint(4);
  EXPECT_EQ(eliminate_biv_in_expr(&lp, plus(r(0), cint(1)), compare, bl, 0, nullptr), 0);
  EXPECT_EQ(eliminate_biv_in_expr(&lp, gen_rtx_fmt_ee(COMPARE, CC, r(0), r(3)), compare, bl, 0, nullptr), 0);
  EXPECT_EQ(eliminate_biv_in_expr(&lp, set(r(0), plus(r(0), cint(1))), compare, bl, 0, nullptr), 1)
      << "the biv's own update";
  EXPECT_EQ(eliminate_biv_in_expr(&lp, gen_rtx_fmt_ee(COMPARE, CC, r(0), cint(0x40000000)), compare, bl, 0, nullptr),
            0)
      << "0x40000000 x 4 wraps";

  // Really: the comparison now reads the giv's register and a register
  // loaded with 100 x 4 + a before the loop.
  pointer->new_reg = gen_reg_rtx(SI);
  ASSERT_EQ(eliminate_biv_in_expr(&lp, x, compare, bl, 1, nullptr), 1);
  rtx c = set_src(insn_pattern(compare));
  EXPECT_EQ(rtx_op(c, 0), pointer->new_reg);
  rtx loaded = rtx_op(c, 1);
  ASSERT_EQ(code_of(loaded), REG);
  bool set_before = false;
  for (rtx p = chain_first_insn(); p != lp.start; p = insn_next(p))
    if (rtx s = code_of(p) == INSN ? insn_single_set(p) : nullptr)
      if (set_dest(s) == loaded) set_before = true;
  EXPECT_TRUE(set_before) << insns_text();
}

// A biv used after the loop whose final value is unknown stays.
TEST_F(LoopReduce, BivWithoutFinalValueIsNotEliminated) {
  lp.start = emit_note(nullptr, NOTE_INSN_LOOP_BEG);
  emit_insn(set(r(0), plus(r(0), cint(1))));
  lp.end = emit_note(nullptr, NOTE_INSN_LOOP_END);
  emit_insn(set(r(3), r(0)));
  number();
  biv_class_record *bl = biv_class(r(0));
  EXPECT_EQ(loop_biv_eliminable_p(&lp, bl, 10, 10), 0);
  std::string d = dumped();
  EXPECT_NE(d.find("Cannot eliminate biv " + std::to_string(reg_number(r(0))) + ".\n"), std::string::npos) << d;
  EXPECT_NE(d.find("First use: insn "), std::string::npos) << d;
}

class LoopReverse : public LoopReduce {
 protected:
  // A loop: label; r2 = r2 + r3; i = i + step; flags = i <compare> bound;
  // jump code back; with i's class and update record.
  void build(int32_t step, rtx_code code, rtx bound, int32_t initial) {
    lp.start = emit_note(nullptr, NOTE_INSN_LOOP_BEG);
    label = emit_label(new_code_label());
    emit_insn(set(r(2), plus(r(2), r(3))));
    update = emit_insn(set(r(0), plus(r(0), cint(step))));
    compare = emit_insn(set(flags(), gen_rtx_fmt_ee(COMPARE, CC, r(0), bound)));
    rtx ref = gen_rtx_fmt_u00(LABEL_REF, VOID, label);
    jump = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, gen_rtx_fmt_ee(code, VOID, flags(), cint(0)),
                                                       ref, pc_expr)));
    jump_label(jump) = label;
    label_uses(label)++;
    lp.end = emit_note(nullptr, NOTE_INSN_LOOP_END);
    after = emit_insn(set(r(4), r(2)));
    number();
    bl = biv_class(r(0));
    bl->initial_value = cint(initial);
    auto *u = static_cast<induction_record *>(xcalloc(1, sizeof(induction_record)));
    records.push_back(u);
    u->insn = update;
    u->src_reg = u->dest_reg = r(0);
    u->mode = SI;
    u->mult_val = const_int_1;
    u->add_val = cint(step);
    u->always_computable = u->always_executed = 1;
    bl->increments = u;
    bl->biv_count = 1;
    bl->incremented = 1;
    info.iv_table.class_list = bl;
  }
  rtx label = nullptr, update = nullptr, compare = nullptr, jump = nullptr, after = nullptr;
  biv_class_record *bl = nullptr;
};

// i from 0 while i < 100, used only to count: it starts at 99, steps by
// -1 and the loop runs while i >= 0, with a REG_NONNEG note; i gets 100
// at the exit.
TEST_F(LoopReverse, ACountingLoopRunsDownToZero) {
  build(1, LT, cint(100), 0);
  bl->init_set = set(r(0), cint(0));  // its own initialisation is no other use
  ASSERT_EQ(try_reverse_loop(&lp, 5), 1);
  EXPECT_TRUE(bl->reversed);
  EXPECT_TRUE(bl->nonneg_noted);
  std::string d = dumped();
  EXPECT_NE(d.find("Can reverse loop\nReversed loop and added reg_nonneg\n"), std::string::npos) << d;
  EXPECT_EQ(int_value(bl->initial_value), 99);
  EXPECT_EQ(int_value(bl->increments->add_val), -1);
  rtx new_jump = prev_nonnote_insn(lp.end);
  ASSERT_EQ(code_of(new_jump), JUMP_INSN);
  EXPECT_EQ(jump_label(new_jump), label);
  EXPECT_NE(lookup_reg_note(new_jump, REG_NONNEG, nullptr), nullptr);
  std::string text = insns_text();
  EXPECT_NE(text.find("(const_int 99"), std::string::npos) << text;
  EXPECT_NE(text.find("(const_int 100"), std::string::npos) << "the exit value\n" << text;
  EXPECT_NE(text.find("(ge "), std::string::npos) << text;
  EXPECT_EQ(info.iter_compare_code, GE);
}

// A count down by 2 from 10 to zero only gains the note; from 9 nothing.
TEST_F(LoopReverse, CountingDownGetsTheNoteOnlyFromAMultiple) {
  build(-2, NE, cint(0), 10);
  EXPECT_EQ(try_reverse_loop(&lp, 5), 1);
  EXPECT_NE(lookup_reg_note(jump, REG_NONNEG, nullptr), nullptr);
  EXPECT_FALSE(bl->reversed);
  bl->initial_value = cint(9);
  insn_reg_notes(jump) = nullptr;
  bl->nonneg_noted = 0;
  EXPECT_EQ(try_reverse_loop(&lp, 5), 0);
  EXPECT_EQ(lookup_reg_note(jump, REG_NONNEG, nullptr), nullptr);
}

// A counter the body reads, or a bound that leaves no iteration, is not
// reversed; neither is an unknown bound without the copied entry test.
TEST_F(LoopReverse, OnlyPureCountersWithKnownTripsAreReversed) {
  build(1, LT, cint(100), 0);
  rtx reads = emit_insn_before(set(r(5), r(0)), update);
  (void)reads;
  number();
  EXPECT_EQ(try_reverse_loop(&lp, 6), 0);
  EXPECT_FALSE(bl->reversed);
}

TEST_F(LoopReverse, NoIterationsLeftIsNotReversed) {
  build(1, LT, cint(0), 0);
  EXPECT_EQ(try_reverse_loop(&lp, 5), 0);
  EXPECT_EQ(prev_nonnote_insn(lp.end), jump);
}

TEST_F(LoopReverse, UnknownBoundNeedsTheEntryTest) {
  build(1, LT, r(6), 0);
  EXPECT_EQ(try_reverse_loop(&lp, 5), 0);
  EXPECT_EQ(prev_nonnote_insn(lp.end), jump);
}

}  // namespace

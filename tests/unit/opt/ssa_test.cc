// Conversion into SSA form over hand-built insn chains: which definitions
// take new names and which uses follow them, where phis go and what their
// pairs hold, the copies of partial stores, the shared tables and the phi
// helpers, and the refusal to convert twice.
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "opt/ssa.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/rtl.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx global(const char *name) { return gen_rtx_MEM(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, name)); }
rtx branch_on(rtx reg, rtx label) {
  rtx cond = gen_rtx_fmt_ee(EQ, VOID, reg, cint(0));
  return set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, gen_rtx_fmt_u00(LABEL_REF, VOID, label), pc_expr));
}
rtx jump_to(rtx label) { return set(pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, label)); }

class Ssa : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2", "-fssa"}, 6);
  }
  void TearDown() override {
    in_ssa_form = 0;
    std::free(ssa_definition);
    ssa_definition = nullptr;
    if (ssa_rename_from) htab_delete(ssa_rename_from);
    ssa_rename_from = nullptr;
    close_function();
    DriverState::TearDown();
  }
  void convert() {
    rebuild_label_uses(chain_first_insn());
    build_cfg(chain_first_insn());
    convert_to_ssa();
  }
  // The phis at the start of block b.
  std::vector<rtx> phis(int b) {
    std::vector<rtx> found;
    cfg_block *block = basic_block_at(b);
    for (rtx insn = first_insn_after_basic_block_note(block); insn && phi_node_p(insn); insn = insn_next(insn))
      found.push_back(insn);
    return found;
  }
  // The value of block b's pair in phi, or null.
  static rtx alternative(rtx phi, int b) {
    rtvec v = rtx_vec(set_src(insn_pattern(phi)), 0);
    for (int i = 0; i + 1 < rtvec_len(v); i += 2)
      if (int_value(rtvec_elt(v, i + 1)) == b) return rtvec_elt(v, i);
    return nullptr;
  }
  static int pair_count(rtx phi) { return rtx_vec_len(set_src(insn_pattern(phi)), 0) / 2; }

  // A diamond: r0 set in block 0 and again in both arms (blocks 1 and 2),
  // stored to memory at the join (block 3) when `used`.
  void diamond(bool used) {
    first_ = emit_insn(set(r(0), cint(1)));
    rtx other = new_code_label(), join = new_code_label();
    emit_jump_insn(branch_on(r(1), other));
    then_ = emit_insn(set(r(0), cint(2)));
    emit_jump_insn(jump_to(join));
    emit_barrier();
    emit_label(other);
    else_ = emit_insn(set(r(0), cint(3)));
    emit_label(join);
    if (used) use_ = emit_insn(set(global("g"), r(0)));
    emit_insn(set(r(2), cint(0)));
  }

  rtx first_ = nullptr, then_ = nullptr, else_ = nullptr, use_ = nullptr;
};

TEST_F(Ssa, ArmsMeetInAPhiOfTheirNames) {
  diamond(true);
  convert();
  EXPECT_EQ(in_ssa_form, 1);
  EXPECT_EQ(ssa_regno_limit, reg_number(r(5)) + 1);
  // The first definition keeps its register; the dominated ones get new
  // pseudos, recorded in the tables.
  EXPECT_EQ(set_dest(insn_pattern(first_)), r(0));
  rtx a = set_dest(insn_pattern(then_)), b = set_dest(insn_pattern(else_));
  for (rtx x : {a, b}) {
    ASSERT_EQ(code_of(x), REG);
    EXPECT_GE(reg_number(x), ssa_regno_limit);
    EXPECT_EQ(mode_of(x), SI);
    EXPECT_EQ(ssa_rename_from_lookup(reg_number(x)), r(0));
    EXPECT_EQ(ssa_original_regno(reg_number(x)), reg_number(r(0)));
  }
  EXPECT_NE(a, b);
  EXPECT_EQ(ssa_definition_of(reg_number(a)), then_);
  EXPECT_EQ(ssa_definition_of(reg_number(r(0))), first_);

  ASSERT_EQ(phis(3).size(), 1u);
  rtx phi = phis(3)[0];
  EXPECT_EQ(pair_count(phi), 2);
  EXPECT_EQ(alternative(phi, 1), a);
  EXPECT_EQ(alternative(phi, 2), b);
  rtx c = set_dest(insn_pattern(phi));
  EXPECT_GE(reg_number(c), ssa_regno_limit);
  EXPECT_EQ(ssa_definition_of(reg_number(c)), phi);
  EXPECT_EQ(set_src(insn_pattern(use_)), c);
  // No other block has a phi (r2 is set once, r1 never).
  EXPECT_TRUE(phis(0).empty() && phis(1).empty() && phis(2).empty());

  // The walk over the successors' phis.
  struct seen_t {
    int count = 0, dest = 0, src = 0;
  } seen;
  auto note = [](rtx, int dest, int src, void *data) {
    seen_t *s = static_cast<seen_t *>(data);
    s->count++;
    s->dest = dest;
    s->src = src;
    return 0;
  };
  EXPECT_EQ(for_each_successor_phi(basic_block_at(2), note, &seen), 0);
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.dest, reg_number(c));
  EXPECT_EQ(seen.src, reg_number(b));
  EXPECT_EQ(for_each_successor_phi(basic_block_at(0), note, &seen), 0);
  EXPECT_EQ(for_each_successor_phi(exit_block, note, &seen), 0);
  EXPECT_EQ(seen.count, 1);
  auto stop = [](rtx, int, int, void *) { return 7; };
  EXPECT_EQ(for_each_successor_phi(basic_block_at(1), stop, nullptr), 7);
}

TEST_F(Ssa, NoPhiWhereTheRegisterIsDead) {
  diamond(false);
  convert();
  for (int b = 0; b < basic_block_count; b++) EXPECT_TRUE(phis(b).empty()) << "block " << b;
  EXPECT_NE(set_dest(insn_pattern(then_)), set_dest(insn_pattern(else_)));
}

// A loop: the phi at the head takes the value from before the loop (the
// register itself, whose first definition kept its number) and from the
// back edge the name that the increment got.
TEST_F(Ssa, LoopHeadPhiTakesTheBackEdgeName) {
  emit_insn(set(r(0), cint(0)));
  rtx head = new_code_label();
  emit_label(head);
  rtx step = emit_insn(set(r(0), gen_rtx_fmt_ee(PLUS, SI, r(0), cint(1))));
  emit_jump_insn(branch_on(r(0), head));
  rtx use = emit_insn(set(global("g"), r(0)));
  convert();
  ASSERT_EQ(phis(1).size(), 1u);
  rtx phi = phis(1)[0];
  rtx name = set_dest(insn_pattern(step));
  EXPECT_NE(name, r(0));
  EXPECT_EQ(alternative(phi, 0), r(0));
  EXPECT_EQ(alternative(phi, 1), name);
  EXPECT_EQ(rtx_op(set_src(insn_pattern(step)), 0), set_dest(insn_pattern(phi)));
  EXPECT_EQ(set_src(insn_pattern(use)), name);
}

// A store into the low part of r2 copies r2 into a new register inside
// the same insn and stores into that one; later uses read it.  Linking an
// insn next to it leaves the copy intact.
TEST_F(Ssa, PartialStoreCopiesIntoANewRegister) {
  emit_insn(set(r(2), cint(0)));
  rtx low = gen_rtx_fmt_e(STRICT_LOW_PART, VOID, gen_rtx_SUBREG(QI, r(2), 0));
  rtx part = emit_insn(set(low, gen_rtx_CONST_INT(VOID, 5)));
  rtx use = emit_insn(set(global("g"), r(2)));
  convert();
  rtx pattern = insn_pattern(part);
  ASSERT_EQ(code_of(pattern), SEQUENCE);
  ASSERT_EQ(rtx_vec_len(pattern, 0), 2);
  rtx copy = insn_pattern(rtx_vec_elt(pattern, 0, 0));
  rtx store = insn_pattern(rtx_vec_elt(pattern, 0, 1));
  rtx name = set_dest(copy);
  ASSERT_EQ(code_of(name), REG);
  EXPECT_NE(name, r(2));
  EXPECT_EQ(set_src(copy), r(2));
  EXPECT_EQ(subreg_inner(rtx_op(set_dest(store), 0)), name);
  EXPECT_EQ(set_src(insn_pattern(use)), name);
  EXPECT_EQ(ssa_definition_of(reg_number(name)), part);

  emit_insn_after(set(r(3), cint(1)), part);
  emit_insn_before(set(r(4), cint(1)), part);
  EXPECT_EQ(set_src(copy), r(2));
  EXPECT_EQ(set_dest(copy), name);
}

// The flags register set in both arms and read after the join: every
// definition of a hard register takes a new pseudo (of its mode), and the
// phi at the join is one of that mode.
TEST_F(Ssa, HardRegisterDefinitionsMeetInAPhiOfTheirMode) {
  auto flags = [] { return gen_rtx_REG(CCZ, 17); };
  auto compare = [&](rtx x) { return set(flags(), gen_rtx_fmt_ee(COMPARE, CCZ, x, cint(0))); };
  rtx other = new_code_label(), join = new_code_label(), out = new_code_label();
  emit_jump_insn(branch_on(r(0), other));
  rtx first = emit_insn(compare(r(1)));
  emit_jump_insn(jump_to(join));
  emit_barrier();
  emit_label(other);
  rtx second = emit_insn(compare(r(2)));
  emit_label(join);
  rtx cond = gen_rtx_fmt_ee(EQ, VOID, flags(), cint(0));
  rtx test = emit_jump_insn(
      set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, gen_rtx_fmt_u00(LABEL_REF, VOID, out), pc_expr)));
  emit_insn(set(global("g"), r(3)));
  emit_label(out);
  convert();
  rtx a = set_dest(insn_pattern(first)), b = set_dest(insn_pattern(second));
  for (rtx x : {a, b}) {
    EXPECT_GE(reg_number(x), ssa_regno_limit);
    EXPECT_EQ(mode_of(x), CCZ);
    EXPECT_EQ(ssa_original_regno(reg_number(x)), 17);
  }
  ASSERT_EQ(phis(3).size(), 1u);
  rtx phi = phis(3)[0];
  rtx c = set_dest(insn_pattern(phi));
  EXPECT_GE(reg_number(c), ssa_regno_limit);
  EXPECT_EQ(mode_of(c), CCZ);
  EXPECT_EQ(alternative(phi, 1), a);
  EXPECT_EQ(alternative(phi, 2), b);
  EXPECT_EQ(rtx_op(rtx_op(set_src(insn_pattern(test)), 0), 0), c);
}

TEST_F(Ssa, ConvertingTwiceIsAnInternalError) {
  diamond(true);
  convert();
  EXPECT_DEATH(
      {
        global_diag_buffer->stream = stderr;
        convert_to_ssa();
      },
      "Internal compiler error in convert_to_ssa, at ssa\\.c");
}

TEST_F(Ssa, SharedTables) {
  EXPECT_EQ(ssa_definition_count(), 0);
  EXPECT_EQ(ssa_definition_of(60), nullptr);
  rtx insn = emit_insn(set(r(0), cint(1)));
  ssa_set_definition(60, insn);
  EXPECT_GE(ssa_definition_count(), 61);
  EXPECT_EQ(ssa_definition_of(60), insn);
  ssa_set_definition(1000, insn);
  EXPECT_EQ(ssa_definition_count(), 1250);
  EXPECT_EQ(ssa_definition_of(1000), insn);
  EXPECT_EQ(ssa_definition_of(1250), nullptr);
  EXPECT_EQ(ssa_definition_of(-1), nullptr);

  EXPECT_EQ(ssa_rename_from_lookup(70), nullptr);
  EXPECT_EQ(ssa_original_regno(70), 70);
  ssa_rename_from_insert(70, r(0));
  ssa_rename_from_insert(70, r(1));
  EXPECT_EQ(ssa_rename_from_lookup(70), r(1));
  EXPECT_EQ(ssa_original_regno(70), reg_number(r(1)));
  EXPECT_EQ(htab_elements(ssa_rename_from), 1u);

  for (int regno : {16, 17, 53, 100}) EXPECT_TRUE(ssa_converted_regno_p(regno)) << regno;
  for (int regno : {0, 7, 15, 18, 20, 52}) EXPECT_FALSE(ssa_converted_regno_p(regno)) << regno;
}

TEST_F(Ssa, DroppingAnAlternativeMovesTheLastPairIntoItsPlace) {
  rtvec v = make_rtvec_va(6, r(0), cint(4), r(1), cint(5), r(2), cint(6));
  rtx phi_set = set(r(3), gen_rtx_fmt_E(PHI_RTX, VOID, v));
  EXPECT_TRUE(phi_node_p(emit_insn(phi_set)));
  EXPECT_FALSE(phi_node_p(emit_insn(set(r(4), r(0)))));
  cfg_block four{}, nine{};
  four.index = 4;
  nine.index = 9;
  EXPECT_EQ(phi_drop_alternative(phi_set, &four), 1);
  ASSERT_EQ(rtvec_len(v), 4);
  EXPECT_EQ(rtvec_elt(v, 0), r(2));
  EXPECT_EQ(int_value(rtvec_elt(v, 1)), 6);
  EXPECT_EQ(rtvec_elt(v, 2), r(1));
  EXPECT_EQ(int_value(rtvec_elt(v, 3)), 5);
  EXPECT_EQ(phi_drop_alternative(phi_set, &nine), 0);
  EXPECT_EQ(rtvec_len(v), 4);
}

}  // namespace

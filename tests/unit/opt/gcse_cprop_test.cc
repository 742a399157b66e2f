// Global constant and copy propagation over hand-built flow graphs, run
// through the global CSE driver: chains of copies, sources changed in the
// block of the use, notes left by replacements the recogniser refuses,
// and jumps folded in the last run only.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opt/gcse.h"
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
rtx flags() { return gen_rtx_REG(CCZ, 17); }
rtx with_clobber(rtx s) {
  return gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, s, gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_REG(CC, 17))));
}

class GcseCprop : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"}, 8);
  }
  void TearDown() override {
    close_function();
    DriverState::TearDown();
  }
  // A jump to target when cond holds.
  static rtx jump_if(rtx cond, rtx target) {
    rtx ref = gen_rtx_fmt_u00(LABEL_REF, VOID, target);
    rtx jump = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, ref, pc_expr)));
    jump_label(jump) = target;
    label_uses(target)++;
    return jump;
  }
  // A block boundary: a label with a use, so that it stays.
  static void next_block() {
    rtx label = new_code_label();
    label_uses(label)++;
    emit_label(label);
  }
  // Builds the flow graph and runs the driver; the dump and the answer.
  std::string run() {
    build_cfg(chain_first_insn());
    return stream_text([this](std::FILE *f) { answer = gcse_driver(chain_first_insn(), f); });
  }
  static bool in_chain(rtx insn) {
    for (rtx x = chain_first_insn(); x; x = insn_next(x))
      if (x == insn) return true;
    return false;
  }
  static std::string flat(rtx x) {
    std::string text = stream_text([x](std::FILE *f) { dump_insn_sequence(f, x); });
    std::string out;
    for (char c : text)
      if (c != '\n' && !(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
    return out;
  }
  std::string line(const char *kind, rtx reg, rtx insn, const char *what) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s: Replacing reg %d in insn %d with %s\n", kind, reg_number(reg), insn_uid(insn),
                  what);
    return buf;
  }
  int answer = 0;
};

// r1 = 5 in one block, r2 = r1 in the next: a use of r2 in a third block
// receives 5.  When r1 is changed in the third block before the use, r2
// still holds the 5 it copied.  When r1 had no recorded value and is
// changed there, the copy cannot be used at all: r2 keeps its register.
TEST_F(GcseCprop, ChainsOfCopiesEndAtTheLastValidSet) {
  struct chain_case {
    const char *what;
    bool r1_constant, r1_changed;
    const char *stored;  // what the use stores, after propagation
  };
  const chain_case cases[] = {
      {"constant, unchanged", true, false, "(const_int 5 [0x5])"},
      {"constant, r1 changed in the use's block", true, true, "(const_int 5 [0x5])"},
      {"no value, r1 changed in the use's block", false, true, "(reg:SI 60)"},
  };
  for (const chain_case &c : cases) {
    SCOPED_TRACE(c.what);
    rtx r1 = r(1), r2 = r(2);
    emit_insn(set(r1, c.r1_constant ? cint(5) : global("a")));
    next_block();
    emit_insn(set(r2, r1));
    next_block();
    if (c.r1_changed) emit_insn(set(r1, cint(7)));
    rtx use = emit_insn(set(global("g"), r2));
    emit_insn(gen_rtx_fmt_e(USE, VOID, r1));
    std::string dump = run();
    EXPECT_EQ(flat(set_src(insn_pattern(use))), c.stored);
    if (c.r1_constant)
      EXPECT_NE(dump.find(line("CONST-PROP", r2, use, "constant (const_int 5 [0x5])")), std::string::npos) << dump;
    else
      EXPECT_EQ(dump.find("PROP: Replacing reg 60 in insn " + std::to_string(insn_uid(use))), std::string::npos)
          << dump;
    close_function();
    fresh();
    open_function({"-O2"}, 8);
  }
}

// A register set to a different constant in each of many blocks in a
// row: in each block, a use before the block's own set receives the
// constant of the block before, and never one of the other sets.
TEST_F(GcseCprop, ManySetsOfOneRegisterEachReachesItsNextBlock) {
  rtx x = r(0);
  std::vector<rtx> uses;
  emit_insn(set(x, cint(1000)));
  for (int k = 0; k < 100; k++) {
    next_block();
    uses.push_back(emit_insn(set(global("g"), x)));
    emit_insn(set(x, cint(1001 + k)));
  }
  emit_insn(gen_rtx_fmt_e(USE, VOID, x));
  run();
  for (int k = 0; k < 100; k++)
    EXPECT_EQ(flat(set_src(insn_pattern(uses[size_t(k)]))), flat(cint(1000 + k))) << k;
}

// A copy available on both paths into a join replaces the copied register
// there.
TEST_F(GcseCprop, CopiesAvailableOnEveryPathArePropagated) {
  rtx x = r(0), y = r(1), other = new_code_label(), join = new_code_label();
  emit_insn(set(x, global("a")));
  emit_insn(set(flags(), gen_rtx_fmt_ee(COMPARE, CCZ, r(3), cint(0))));
  jump_if(gen_rtx_fmt_ee(EQ, VOID, flags(), cint(0)), other);
  emit_insn(set(y, x));
  emit_insn(set(global("g"), cint(1)));
  rtx j = emit_jump_insn(set(pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, join)));
  jump_label(j) = join;
  label_uses(join)++;
  emit_barrier();
  emit_label(other);
  emit_insn(set(y, x));
  emit_insn(set(global("h"), cint(2)));
  emit_label(join);
  rtx use = emit_insn(set(global("k"), y));
  std::string dump = run();
  EXPECT_EQ(insn_pattern(use) ? flat(set_src(insn_pattern(use))) : "", "(reg:SI 58)");
  EXPECT_NE(dump.find("COPY-PROP: Replacing reg 59 in insn " + std::to_string(insn_uid(use)) + " with reg 58\n"),
            std::string::npos)
      << dump;
}

// A replacement the recogniser refuses leaves the insn as it was, with a
// REG_EQUAL note of the substituted source when the set's register is not
// itself part of that source.
TEST_F(GcseCprop, RefusedReplacementsLeaveAnEqualityNote) {
  for (bool dest_in_source : {false, true}) {
    SCOPED_TRACE(dest_in_source ? "destination in the source" : "plain");
    rtx k = r(0), count = r(1), out = r(2);
    emit_insn(set(k, cint(5)));
    emit_insn(set(count, global("a")));
    if (dest_in_source) emit_insn(set(out, global("b")));
    next_block();
    // A shifted operand cannot be an immediate.
    rtx shifted = dest_in_source ? gen_rtx_fmt_ee(PLUS, SI, k, out) : k;
    rtx shift = emit_insn(with_clobber(set(out, gen_rtx_fmt_ee(ASHIFT, SI, shifted, count))));
    emit_insn(set(global("g"), out));
    std::string before = flat(insn_pattern(shift));
    std::string dump = run();
    rtx note = lookup_reg_note(shift, REG_EQUAL, nullptr);
    if (dest_in_source) {
      EXPECT_EQ(note, nullptr);
    } else {
      EXPECT_EQ(flat(insn_pattern(shift)), before);
      ASSERT_NE(note, nullptr) << dump;
      EXPECT_EQ(flat(note_datum(note)), "(ashift:SI (const_int 5 [0x5]) (reg:SI 59))");
      EXPECT_EQ(dump.find("in insn " + std::to_string(insn_uid(shift)) + " "), std::string::npos) << dump;
    }
    close_function();
    fresh();
    open_function({"-O2"}, 8);
  }
}

// A conditional jump on a register known to hold 5 is decided only by the
// last run, which may fold jumps: one that tests r != 0 becomes a plain
// jump followed by a barrier, one that tests r == 0 goes; the block keeps
// the one edge still possible and the driver asks for jump optimisation.
TEST_F(GcseCprop, JumpsOnKnownConstantsFoldInTheLastRun) {
  for (rtx_code code : {NE, EQ}) {
    SCOPED_TRACE(code == NE ? "always taken" : "never taken");
    rtx k = r(0), skip = new_code_label(), target = new_code_label();
    emit_insn(set(k, cint(5)));
    emit_insn(set(flags(), gen_rtx_fmt_ee(COMPARE, CCZ, r(3), cint(0))));
    jump_if(gen_rtx_fmt_ee(EQ, VOID, flags(), cint(0)), skip);
    emit_insn(set(global("g"), r(3)));
    emit_label(skip);
    rtx jump = jump_if(gen_rtx_fmt_ee(code, VOID, k, cint(0)), target);
    emit_insn(set(global("h"), r(3)));
    emit_label(target);
    emit_insn(set(global("k"), r(3)));
    std::string dump = run();
    std::string fold = line("CONST-PROP", k, jump, "constant (const_int 5 [0x5])");
    size_t first_run_end = dump.find("CPROP of , pass 1:");
    size_t at = dump.find(fold);
    ASSERT_NE(at, std::string::npos) << dump;
    EXPECT_GT(at, first_run_end) << "folded in the first run";
    EXPECT_NE(answer, 0);
    cfg_block *b = basic_block_at(2);
    if (code == NE) {
      ASSERT_TRUE(is_simple_jump(jump));
      EXPECT_EQ(code_of(insn_next(jump)), BARRIER);
      ASSERT_EQ(successor_count(b), 1);
      EXPECT_EQ(b->succ->dest->head, target);
    } else {
      EXPECT_FALSE(in_chain(jump));
      ASSERT_EQ(successor_count(b), 1);
      EXPECT_TRUE(b->succ->flags & EDGE_FALLTHRU);
    }
    close_function();
    fresh();
    open_function({"-O2"}, 8);
  }
}

// Availability solved a share of the sets at a time (here 32 sets) gives
// what the whole solution gives: 70 registers set to constants, the odd
// ones set again on one path into a join, which receives the constants of
// the even ones only, in every share.
TEST_F(GcseCprop, AvailabilityBySharesOfTheSets) {
  close_function();
  fresh();
  open_function({"-O2"}, 70);
  rtx join = new_code_label();
  for (int i = 0; i < 70; i++) emit_insn(set(r(i), cint(100 + i)));
  emit_insn(set(flags(), gen_rtx_fmt_ee(COMPARE, CCZ, global("c"), cint(0))));
  jump_if(gen_rtx_fmt_ee(EQ, VOID, flags(), cint(0)), join);
  for (int i = 1; i < 70; i += 2) emit_insn(set(r(i), cint(200 + i)));
  emit_label(join);
  label_uses(join)++;
  std::vector<rtx> uses;
  for (int i = 0; i < 70; i++) uses.push_back(emit_insn(set(global("g"), r(i))));
  size_t saved = cprop_share_bytes;
  cprop_share_bytes = 1;
  std::string dump = run();
  cprop_share_bytes = saved;
  for (int i = 0; i < 70; i++) {
    std::string expected = i % 2 ? flat(r(i)) : flat(cint(100 + i));
    EXPECT_EQ(flat(set_src(insn_pattern(uses[i]))), expected) << i << "\n" << dump;
  }
}

}  // namespace

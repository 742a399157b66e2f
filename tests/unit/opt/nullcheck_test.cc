// Null-pointer check elimination over hand-built flow graphs: which
// local uses of a register prove it non-null at a test of it against
// zero, what a removed test leaves behind (a plain jump, or nothing, and
// the edges of its block), and registers processed in several ranges.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opt/gcse.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/rtl.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx mem(rtx addr) { return gen_rtx_MEM(SI, addr); }
rtx flags() { return gen_rtx_REG(CCZ, 17); }
rtx parallel(rtx a, rtx b) { return gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, a, b)); }
rtx clobber(rtx x) { return gen_rtx_fmt_e(CLOBBER, VOID, x); }

class NullChecks : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"}, 6);
  }
  void TearDown() override {
    close_function();
    DriverState::TearDown();
  }
  // A test of reg against zero ending the current block: the comparison
  // into the flags, then a jump to target on code (EQ or NE).
  rtx test(rtx reg, rtx_code code, rtx target) {
    compare = emit_insn(set(flags(), gen_rtx_fmt_ee(COMPARE, CCZ, reg, cint(0))));
    rtx ref = gen_rtx_fmt_u00(LABEL_REF, VOID, target);
    rtx cond = gen_rtx_fmt_ee(code, VOID, flags(), cint(0));
    rtx jump = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, ref, pc_expr)));
    jump_label(jump) = target;
    label_uses(target)++;
    return jump;
  }
  // The usual shape: block 0 holds `body` and a test of q = r(0), block 1
  // stores, block 2 (the jump's target) returns.  Runs the pass.
  template <class Body>
  void run_simple(rtx_code code, Body body) {
    target = new_code_label();
    body();
    jump = test(r(0), code, target);
    emit_insn(set(mem(gen_rtx_fmt_s(SYMBOL_REF, SI, "g")), r(1)));
    emit_label(target);
    emit_insn(gen_rtx_fmt_e(USE, VOID, r(1)));
    build_cfg(chain_first_insn());
    eliminate_null_checks(chain_first_insn());
  }
  // Whether the test of the last run_simple is still in the chain.
  bool test_kept() {
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
      if (insn == jump) return true;
    return false;
  }
  int successors_of_block0() { return successor_count(basic_block_at(0)); }

  rtx target = nullptr, jump = nullptr, compare = nullptr;
};

// Each body sits before a test "q == 0" at the end of the same block: the
// state at the block's end decides.
struct evidence_case {
  const char *what;
  void (*body)(NullChecks *t, std::vector<rtx> &regs);
  bool removed;
};

class NullCheckEvidence : public NullChecks, public ::testing::WithParamInterface<evidence_case> {};

const evidence_case evidence_cases[] = {
    {"load through q", [](NullChecks *, std::vector<rtx> &r) { emit_insn(set(r[1], mem(r[0]))); }, true},
    {"store through q", [](NullChecks *, std::vector<rtx> &r) { emit_insn(set(mem(r[0]), r[1])); }, true},
    {"load into q itself", [](NullChecks *, std::vector<rtx> &r) { emit_insn(set(r[0], mem(r[0]))); }, false},
    {"q changed after the load",
     [](NullChecks *, std::vector<rtx> &r) {
       emit_insn(set(r[1], mem(r[0])));
       emit_insn(set(r[0], r[2]));
     },
     false},
    {"q changed through a subreg after the load",
     [](NullChecks *, std::vector<rtx> &r) {
       emit_insn(set(r[1], mem(r[0])));
       emit_insn(set(gen_rtx_SUBREG(HI, r[0], 0), gen_rtx_SUBREG(HI, r[2], 0)));
     },
     false},
    {"store through q that also clobbers q",
     [](NullChecks *, std::vector<rtx> &r) { emit_insn(parallel(set(mem(r[0]), r[1]), clobber(r[0]))); },
     false},
    {"load through q that also sets q",
     [](NullChecks *, std::vector<rtx> &r) {
       emit_insn(parallel(set(r[1], mem(r[0])), set(r[0], gen_rtx_fmt_ee(PLUS, SI, r[0], cint(4)))));
     },
     false},
    {"volatile load",
     [](NullChecks *, std::vector<rtx> &r) {
       rtx m = mem(r[0]);
       set_volatile_flag(m, true);
       emit_insn(set(r[1], m));
     },
     false},
    {"load at an offset from q",
     [](NullChecks *, std::vector<rtx> &r) { emit_insn(set(r[1], mem(gen_rtx_fmt_ee(PLUS, SI, r[0], cint(4))))); },
     false},
    {"load through another register",
     [](NullChecks *, std::vector<rtx> &r) { emit_insn(set(r[1], mem(r[2]))); }, false},
};

TEST_P(NullCheckEvidence, DecidesTheTestAtTheBlockEnd) {
  const evidence_case &c = GetParam();
  run_simple(EQ, [&] { c.body(this, regs); });
  EXPECT_EQ(!test_kept(), c.removed) << c.what;
  if (c.removed) EXPECT_EQ(successors_of_block0(), 1) << c.what;
}

// Cases are named by their row: the default name would print the row's
// bytes, pointers included, which differ from run to run.
INSTANTIATE_TEST_SUITE_P(Cases, NullCheckEvidence, ::testing::ValuesIn(evidence_cases),
                         [](const ::testing::TestParamInfo<evidence_case> &info) {
                           return "Row" + std::to_string(info.index);
                         });

// A test that never jumps goes with its comparison; the block falls
// through alone.  One that always jumps becomes a plain jump to the same
// label, followed by a barrier, and the block keeps only that edge.
TEST_F(NullChecks, NeverTakenGoesAlwaysTakenBecomesAJump) {
  run_simple(EQ, [&] { emit_insn(set(r(1), mem(r(0)))); });
  EXPECT_FALSE(test_kept());
  cfg_block *b0 = basic_block_at(0);
  EXPECT_EQ(code_of(b0->end), INSN);
  EXPECT_NE(b0->end, compare) << "the comparison went too";
  ASSERT_EQ(successor_count(b0), 1);
  EXPECT_TRUE(b0->succ->flags & EDGE_FALLTHRU);
  close_function();
  fresh();
  open_function({"-O2"}, 6);

  run_simple(NE, [&] { emit_insn(set(r(1), mem(r(0)))); });
  EXPECT_FALSE(test_kept());
  b0 = basic_block_at(0);
  rtx end = b0->end;
  ASSERT_TRUE(is_simple_jump(end));
  EXPECT_EQ(jump_label(end), target);
  EXPECT_EQ(label_uses(target), 1);
  ASSERT_NE(insn_next(end), nullptr);
  EXPECT_EQ(code_of(insn_next(end)), BARRIER);
  ASSERT_EQ(successor_count(b0), 1);
  EXPECT_EQ(b0->succ->dest->head, target);
}

// A test in a join block: it goes when both paths into it load through q,
// and stays when only one does.
TEST_F(NullChecks, EveryPathMustProveIt) {
  for (bool both : {true, false}) {
    SCOPED_TRACE(both ? "both paths" : "one path");
    rtx other = new_code_label(), join = new_code_label(), done = new_code_label();
    test(r(1), EQ, other);  // block 0: on r1
    emit_insn(set(r(2), mem(r(0))));
    rtx j = emit_jump_insn(set(pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, join)));
    jump_label(j) = join;
    label_uses(join)++;
    emit_barrier();
    emit_label(other);
    emit_insn(set(r(2), both ? mem(r(0)) : r(3)));
    emit_label(join);
    rtx t = test(r(0), EQ, done);
    emit_insn(set(mem(gen_rtx_fmt_s(SYMBOL_REF, SI, "g")), r(2)));
    emit_label(done);
    emit_insn(gen_rtx_fmt_e(USE, VOID, r(2)));
    build_cfg(chain_first_insn());
    eliminate_null_checks(chain_first_insn());
    bool kept = false;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) kept |= insn == t;
    EXPECT_EQ(kept, !both);
    close_function();
    fresh();
    open_function({"-O2"}, 6);
  }
}

// With enough blocks and registers the registers are processed in ranges
// (here two, of about 10000 registers each): tests of registers of either range
// go when proven, and a test of a changed register of the second range
// stays, as with one range.
TEST_F(NullChecks, RegistersInSeveralRangesGiveOneResult) {
  close_function();
  fresh();
  const int pseudos = 10100, blocks = 2100;
  open_function({"-O2"}, pseudos);
  rtx low = r(0), high = r(pseudos - 2), changed = r(pseudos - 1);
  ASSERT_GE(reg_number(high), 53 + 10016);
  rtx done = new_code_label();
  emit_insn(set(r(1), mem(low)));
  emit_insn(set(r(1), mem(high)));
  emit_insn(set(r(1), mem(changed)));
  emit_insn(set(changed, r(2)));
  std::vector<rtx> tests;
  for (int i = 0; i < blocks; i++) {
    rtx reg = i % 3 == 0 ? low : i % 3 == 1 ? high : changed;
    if (i) emit_label(new_code_label());
    tests.push_back(test(reg, EQ, done));
  }
  emit_insn(set(mem(gen_rtx_fmt_s(SYMBOL_REF, SI, "g")), r(1)));
  emit_label(done);
  emit_insn(gen_rtx_fmt_e(USE, VOID, r(1)));
  build_cfg(chain_first_insn());
  ASSERT_GT(basic_block_count, blocks);
  eliminate_null_checks(chain_first_insn());

  std::vector<char> present(size_t(insn_uid_limit()), 0);
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) present[size_t(insn_uid(insn))] = 1;
  int kept_low = 0, kept_high = 0, kept_changed = 0;
  for (int i = 0; i < blocks; i++) {
    if (!present[size_t(insn_uid(tests[size_t(i)]))]) continue;
    (i % 3 == 0 ? kept_low : i % 3 == 1 ? kept_high : kept_changed)++;
  }
  EXPECT_EQ(kept_low, 0);
  EXPECT_EQ(kept_high, 0);
  EXPECT_EQ(kept_changed, blocks / 3);
}

}  // namespace

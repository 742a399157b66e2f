// Dead-code elimination on SSA form over hand-built chains: which insns
// are necessary in themselves, dead chains and dead branches going, and
// the control that must stay (loops, jumps that read registers, the phi
// pairs of an edge that survives).
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opt/ssa-dce.h"
#include "opt/ssa.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/rtl.h"
#include "support/hashtab.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx plus(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, SI, a, b); }
rtx global(const char *name) { return gen_rtx_MEM(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, name)); }
rtx label_ref(rtx label) { return gen_rtx_fmt_u00(LABEL_REF, VOID, label); }
rtx branch_on(rtx reg, rtx label) {
  rtx cond = gen_rtx_fmt_ee(EQ, VOID, reg, cint(0));
  return set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, label_ref(label), pc_expr));
}
rtx jump_to(rtx label) { return set(pc_expr, label_ref(label)); }
// (set dest (phi [value block ...])).
rtx phi(rtx dest, std::vector<std::pair<rtx, int>> pairs) {
  rtvec v = new_rtvec(int(pairs.size() * 2));
  for (size_t i = 0; i < pairs.size(); i++) {
    rtvec_elt(v, int(2 * i)) = pairs[i].first;
    rtvec_elt(v, int(2 * i + 1)) = cint(pairs[i].second);
  }
  return set(dest, gen_rtx_fmt_E(PHI_RTX, VOID, v));
}

class SsaDce : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"}, 12);
  }
  void TearDown() override {
    std::free(ssa_definition);
    ssa_definition = nullptr;
    if (ssa_rename_from) htab_delete(ssa_rename_from);
    ssa_rename_from = nullptr;
    close_function();
    DriverState::TearDown();
  }
  // Builds the flow graph and records every register set by an insn as
  // defined there, as conversion into SSA form leaves them.
  void build() {
    rtx first = chain_first_insn();
    rebuild_label_uses(first);
    build_cfg(first);
    for (rtx insn = first; insn; insn = insn_next(insn)) {
      if (!insn_p(insn)) continue;
      rtx p = insn_pattern(insn);
      if (code_of(p) == SET && code_of(set_dest(p)) == REG) ssa_set_definition(reg_number(set_dest(p)), insn);
    }
  }
  static bool in_chain(rtx insn) {
    for (rtx i = chain_first_insn(); i; i = insn_next(i))
      if (i == insn) return true;
    return false;
  }
  static cfg_edge *edge_between(cfg_block *a, cfg_block *b) {
    for (cfg_edge *e = a->succ; e; e = e->succ_next)
      if (e->dest == b) return e;
    return nullptr;
  }
};

// The insns that stay whatever their results feed, and those that may go.
TEST_F(SsaDce, InherentlyNecessaryInsns) {
  rtx vol = global("v");
  set_volatile_flag(vol);
  rtvec none = new_rtvec(0);
  rtx table = new_code_label();
  struct {
    const char *what;
    rtx pattern;
    int expected;
  } cases[] = {
      {"arithmetic", set(r(0), plus(r(1), r(2))), 0},
      {"load", set(r(0), global("g")), 0},
      {"store", set(global("g"), r(0)), 1},
      {"volatile load", set(r(0), vol), 1},
      {"part of memory", set(gen_rtx_fmt_e(STRICT_LOW_PART, VOID, gen_rtx_SUBREG(HI, global("g"), 0)), r(0)), 1},
      {"bit-field of memory", set(gen_rtx_fmt_eee(ZERO_EXTRACT, SI, global("g"), cint(8), cint(0)), r(0)), 1},
      {"set of a hard register", set(gen_rtx_REG(SI, 0), r(0)), 1},
      {"use of a hard register", set(r(0), gen_rtx_REG(SI, 1)), 1},
      {"stack pointer", set(stack_pointer_reg, plus(stack_pointer_reg, cint(-4))), 1},
      {"flags are converted", set(gen_rtx_REG(CC, 17), gen_rtx_fmt_ee(COMPARE, CC, r(0), r(1))), 0},
      {"clobbered hard register", gen_rtx_fmt_E(PARALLEL, VOID,
                                                make_rtvec_va(2, set(r(0), r(1)), gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_REG(SI, 2)))),
       0},
      {"clobbered memory", gen_rtx_fmt_E(PARALLEL, VOID,
                                         make_rtvec_va(2, set(r(0), r(1)), gen_rtx_fmt_e(CLOBBER, VOID, global("g")))),
       1},
      {"asm", set(r(0), gen_rtx_fmt_ssiEEsi(ASM_OPERANDS, SI, "", "=r", 0, none, none, "x.c", 1)), 1},
      {"basic asm", gen_rtx_fmt_s(ASM_INPUT, VOID, "nop"), 1},
      {"unspec_volatile", set(r(0), gen_rtx_fmt_Ei(UNSPEC_VOLATILE, SI, make_rtvec_va(1, r(1)), 0)), 1},
      {"use", gen_rtx_fmt_e(USE, VOID, r(0)), 1},
      {"prefetch", gen_rtx_fmt_eee(PREFETCH, VOID, r(0), cint(0), cint(3)), 1},
  };
  for (auto &c : cases) EXPECT_EQ(find_inherently_necessary(emit_insn(c.pattern)), c.expected) << c.what;

  rtx libcall = emit_insn(set(r(3), r(4)));
  insn_reg_notes(libcall) = gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_LIBCALL), libcall, nullptr);
  EXPECT_EQ(find_inherently_necessary(libcall), 1) << "end of a libcall block";

  rtx call = emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "f")), cint(0)));
  EXPECT_EQ(find_inherently_necessary(call), 1);
  EXPECT_EQ(find_inherently_necessary(emit_barrier()), 1);
  rtx label = new_code_label();
  emit_label(label);
  EXPECT_EQ(find_inherently_necessary(label), 0);
  EXPECT_EQ(find_inherently_necessary(nullptr), 0);

  // Jumps: those that read nothing may stay unmarked; computed and table
  // jumps, and any other jump that reads a register, are necessary.
  EXPECT_EQ(find_inherently_necessary(emit_jump_insn(jump_to(label))), 0);
  EXPECT_EQ(find_inherently_necessary(emit_jump_insn(gen_rtx_fmt_(RETURN, VOID))), 0);
  EXPECT_EQ(find_inherently_necessary(emit_jump_insn(set(pc_expr, r(5)))), 1) << "computed jump";
  rtx tablejump = gen_rtx_fmt_E(PARALLEL, VOID,
                                make_rtvec_va(2, set(pc_expr, r(5)), gen_rtx_fmt_e(USE, VOID, label_ref(table))));
  EXPECT_EQ(find_inherently_necessary(emit_jump_insn(tablejump)), 1) << "table jump";
  rtx decrement_and_branch = gen_rtx_fmt_E(PARALLEL, VOID,
                                           make_rtvec_va(2, branch_on(r(6), label), set(r(6), plus(r(6), cint(-1)))));
  EXPECT_EQ(find_inherently_necessary(emit_jump_insn(decrement_and_branch)), 1) << "jump with a side set";
  EXPECT_EQ(find_inherently_necessary(emit_jump_insn(gen_rtx_fmt_E(ADDR_VEC, VOID, make_rtvec_va(1, label_ref(label))))), 1);
}

// A dead chain of arithmetic goes; the store and what it reads stay.
TEST_F(SsaDce, DeadChainGoes) {
  rtx preserved = new_code_label();
  emit_label(preserved);
  set_in_struct_flag(preserved);
  rtx load = emit_insn(set(r(0), global("g")));
  rtx a = emit_insn(set(r(1), plus(r(0), cint(2))));
  rtx b = emit_insn(set(r(2), plus(r(1), r(0))));
  rtx kept = emit_insn(set(r(3), plus(r(0), cint(1))));
  rtx store = emit_insn(set(global("h"), r(3)));
  build();
  ssa_eliminate_dead_code();
  EXPECT_TRUE(in_chain(load));
  EXPECT_FALSE(in_chain(a));
  EXPECT_FALSE(in_chain(b));
  EXPECT_TRUE(in_chain(kept));
  EXPECT_TRUE(in_chain(store));
  EXPECT_TRUE(in_struct_flag(preserved)) << "the pass marks no label";
}

// An insn whose pattern is a SEQUENCE of sets (a copy before a partial
// store, as conversion into SSA form makes them) keeps its sets whole when
// the insns beside it go.
TEST_F(SsaDce, SequencePatternsSurviveTheirNeighboursDeletion) {
  rtx before = emit_insn(set(r(4), plus(r(0), cint(1))));  // dead
  rtx copy = set(r(5), r(6));
  rtx part = set(gen_rtx_fmt_e(STRICT_LOW_PART, VOID, gen_rtx_SUBREG(HI, r(5), 0)), r(1));
  rtx both = emit_insn(set(r(5), r(6)));
  rtx after = emit_insn(set(r(7), plus(r(0), cint(2))));  // dead
  emit_insn(set(global("h"), r(5)));
  build();
  // As the conversion does it: in place, once the chain is made.
  insn_pattern(both) = gen_rtx_fmt_E(SEQUENCE, VOID, make_rtvec_va(2, copy, part));
  ssa_set_definition(reg_number(r(5)), both);
  ssa_eliminate_dead_code();
  EXPECT_FALSE(in_chain(before));
  EXPECT_FALSE(in_chain(after));
  ASSERT_TRUE(in_chain(both));
  EXPECT_EQ(rtx_vec_elt(insn_pattern(both), 0, 0), copy);
  EXPECT_EQ(set_src(copy), r(6));
  EXPECT_EQ(set_dest(copy), r(5));
  EXPECT_EQ(rtx_vec_elt(insn_pattern(both), 0, 1), part);
}

// The same with the elements as insns of their own, not in the chain, and
// the definition recorded on the element: the insn holding them stays.
TEST_F(SsaDce, SequenceOfInsnsKeepsItsDefinitions) {
  rtx before = emit_insn(set(r(4), plus(r(0), cint(1))));  // dead
  rtx both = emit_insn(set(r(5), r(6)));
  emit_insn(set(global("h"), r(5)));
  build();
  rtx copy = new_insn_raw(set(r(5), r(6)));
  rtx part = new_insn_raw(set(gen_rtx_fmt_e(STRICT_LOW_PART, VOID, gen_rtx_SUBREG(HI, r(5), 0)), r(1)));
  insn_pattern(both) = gen_rtx_fmt_E(SEQUENCE, VOID, make_rtvec_va(2, copy, part));
  ssa_set_definition(reg_number(r(5)), part);
  ssa_eliminate_dead_code();
  EXPECT_FALSE(in_chain(before));
  EXPECT_TRUE(in_chain(both));
}

// A branch over dead code becomes a jump to its post-dominator; the edge
// that already led there keeps its phi pair, the abandoned arm goes.
TEST_F(SsaDce, DeadBranchJumpsToThePostDominator) {
  rtx join = new_code_label();
  rtx load = emit_insn(set(r(0), global("g")));          // block 0
  rtx branch = emit_jump_insn(branch_on(r(0), join));
  rtx dead = emit_insn(set(r(1), plus(r(0), cint(1))));  // block 1
  emit_label(join);                                      // block 2
  rtx merge = emit_insn(phi(r(2), {{r(0), 0}}));
  emit_insn(set(global("h"), r(2)));
  build();
  ASSERT_EQ(basic_block_count, 3);
  cfg_block *b0 = basic_block_at(0), *b2 = basic_block_at(2);
  ssa_eliminate_dead_code();

  EXPECT_TRUE(in_chain(load));
  EXPECT_FALSE(in_chain(dead));
  ASSERT_TRUE(in_chain(branch));
  EXPECT_TRUE(is_unconditional_jump(branch));
  EXPECT_EQ(jump_label(branch), join);
  EXPECT_EQ(insn_icode(branch), -1);
  EXPECT_EQ(code_of(insn_next(branch)), BARRIER);
  ASSERT_TRUE(b0->succ);
  EXPECT_FALSE(b0->succ->succ_next);
  EXPECT_EQ(b0->succ->dest, b2);
  EXPECT_FALSE(b0->succ->flags & EDGE_FALLTHRU);
  ASSERT_TRUE(in_chain(merge));
  rtvec pairs = rtx_vec(set_src(insn_pattern(merge)), 0);
  ASSERT_EQ(rtvec_len(pairs), 2);
  EXPECT_EQ(rtvec_elt(pairs, 0), r(0));
}

// A diamond whose arms compute only for a dead phi goes whole: the branch
// jumps to the join, which gets a label use, and the arms lose their edge.
TEST_F(SsaDce, DeadDiamond) {
  rtx other = new_code_label(), join = new_code_label();
  emit_insn(set(r(0), global("g")));  // block 0
  rtx branch = emit_jump_insn(branch_on(r(0), other));
  rtx then_insn = emit_insn(set(r(1), cint(5)));  // block 1
  rtx then_jump = emit_jump_insn(jump_to(join));
  emit_barrier();
  emit_label(other);  // block 2
  rtx else_insn = emit_insn(set(r(2), cint(6)));
  emit_label(join);  // block 3
  rtx merge = emit_insn(phi(r(3), {{r(1), 1}, {r(2), 2}}));
  rtx store = emit_insn(set(global("h"), r(0)));
  build();
  ASSERT_EQ(basic_block_count, 4);
  int join_uses = label_uses(join);
  ssa_eliminate_dead_code();

  EXPECT_FALSE(in_chain(then_insn));
  EXPECT_FALSE(in_chain(else_insn));
  EXPECT_FALSE(in_chain(merge));
  EXPECT_TRUE(in_chain(store));
  EXPECT_TRUE(in_chain(then_jump)) << "unconditional jumps stay";
  EXPECT_EQ(jump_label(branch), join);
  EXPECT_EQ(label_uses(join), join_uses + 1);
  cfg_block *b0 = basic_block_at(0);
  ASSERT_TRUE(b0->succ);
  EXPECT_FALSE(b0->succ->succ_next);
  EXPECT_EQ(b0->succ->dest, basic_block_at(3));
  EXPECT_FALSE(basic_block_at(1)->pred);
  EXPECT_FALSE(basic_block_at(2)->pred);
}

// The flags set into a register renamed from them and read under the
// flags register's own number, in another mode: the setter stays.
TEST_F(SsaDce, ReadOfAHardRegisterKeepsWhatWasRenamedFromIt) {
  rtx join = new_code_label();
  rtx flags = gen_reg_rtx(CC);
  emit_insn(set(r(0), global("g")));
  rtx compare = emit_insn(set(flags, gen_rtx_fmt_ee(COMPARE, CC, r(0), cint(0))));
  rtx cond = gen_rtx_fmt_ee(EQ, VOID, gen_rtx_REG(CCZ, 17), cint(0));
  rtx branch = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, label_ref(join), pc_expr)));
  emit_insn(set(global("h"), cint(1)));
  emit_label(join);
  build();
  ssa_rename_from_insert(reg_number(flags), gen_rtx_REG(CC, 17));
  ssa_eliminate_dead_code();
  EXPECT_TRUE(in_chain(compare));
  EXPECT_TRUE(is_conditional_jump(branch));
}

// A store in one arm keeps the branch, its condition and what that reads.
TEST_F(SsaDce, BranchControllingAStoreStays) {
  rtx join = new_code_label();
  rtx load = emit_insn(set(r(0), global("g")));
  rtx branch = emit_jump_insn(branch_on(r(0), join));
  rtx store = emit_insn(set(global("h"), cint(1)));
  emit_label(join);
  build();
  ssa_eliminate_dead_code();
  EXPECT_TRUE(in_chain(load));
  EXPECT_TRUE(in_chain(store));
  EXPECT_TRUE(is_conditional_jump(branch));
  EXPECT_TRUE(edge_between(basic_block_at(0), basic_block_at(1)));
  EXPECT_TRUE(edge_between(basic_block_at(0), basic_block_at(2)));
}

// A store reached from two branches depends on both; a dead branch beside
// them goes.
TEST_F(SsaDce, StoreDependsOnEveryBranchLeadingToIt) {
  rtx store_label = new_code_label(), end = new_code_label();
  emit_insn(set(r(0), global("a")));  // block 0
  emit_insn(set(r(1), global("b")));
  rtx first = emit_jump_insn(branch_on(r(0), store_label));
  rtx second = emit_jump_insn(branch_on(r(1), store_label));  // block 1
  rtx dead = emit_jump_insn(branch_on(r(0), end));              // block 2
  emit_jump_insn(jump_to(end));                                 // block 3
  emit_barrier();
  emit_label(store_label);  // block 4
  emit_insn(set(global("h"), cint(1)));
  emit_label(end);  // block 5
  build();
  ASSERT_EQ(basic_block_count, 6);
  ssa_eliminate_dead_code();
  EXPECT_TRUE(is_conditional_jump(first));
  EXPECT_TRUE(is_conditional_jump(second));
  EXPECT_TRUE(is_unconditional_jump(dead));
}

// Both arms end at the exit by different ways (one returns): the branch
// goes, the block falls through, and the branch edge is removed.
TEST_F(SsaDce, DeadBranchBeforeTheExitGoes) {
  rtx other = new_code_label();
  emit_insn(set(r(0), global("g")));
  rtx branch = emit_jump_insn(branch_on(r(0), other));
  emit_insn(set(r(1), cint(1)));
  emit_jump_insn(gen_rtx_fmt_(RETURN, VOID));
  emit_barrier();
  emit_label(other);
  emit_insn(set(r(2), cint(2)));
  build();
  ASSERT_EQ(basic_block_count, 3);
  ssa_eliminate_dead_code();
  EXPECT_EQ(code_of(branch), NOTE);
  EXPECT_EQ(note_line(branch), NOTE_INSN_DELETED);
  cfg_block *b0 = basic_block_at(0);
  ASSERT_TRUE(b0->succ);
  EXPECT_FALSE(b0->succ->succ_next);
  EXPECT_EQ(b0->succ->dest, basic_block_at(1));
  EXPECT_TRUE(b0->succ->flags & EDGE_FALLTHRU);
}

// A loop that computes nothing keeps its exit test and what the test
// reads: it might never end.  An endless loop keeps its jump and gets no
// fake edge left behind.
TEST_F(SsaDce, LoopsKeepTheirControl) {
  rtx head = new_code_label(), forever = new_code_label();
  emit_insn(set(r(0), cint(0)));  // block 0
  emit_label(head);               // block 1
  rtx counter = emit_insn(phi(r(1), {{r(0), 0}, {r(2), 1}}));
  rtx step = emit_insn(set(r(2), plus(r(1), cint(2))));
  rtx dead = emit_insn(set(r(3), plus(r(2), r(1))));
  rtx exit_test = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID,
                                                                gen_rtx_fmt_ee(NE, VOID, r(2), cint(7)),
                                                                label_ref(head), pc_expr)));
  emit_label(forever);  // block 2
  rtx spin = emit_jump_insn(jump_to(forever));
  emit_barrier();
  build();
  ASSERT_EQ(basic_block_count, 3);
  ssa_eliminate_dead_code();
  EXPECT_TRUE(in_chain(counter));
  EXPECT_TRUE(in_chain(step));
  EXPECT_FALSE(in_chain(dead));
  EXPECT_TRUE(is_conditional_jump(exit_test));
  EXPECT_TRUE(in_chain(spin));
  cfg_block *b2 = basic_block_at(2);
  ASSERT_TRUE(b2->succ);
  EXPECT_EQ(b2->succ->dest, b2);
  EXPECT_FALSE(b2->succ->succ_next);
}

// The same with a loop whose head leads only into its body: the back edge
// is the test's, found however the walk reaches it.
TEST_F(SsaDce, LoopWithItsTestAtTheBottom) {
  rtx head = new_code_label();
  emit_insn(set(r(0), cint(0)));  // block 0
  emit_label(head);               // block 1
  rtx counter = emit_insn(phi(r(1), {{r(0), 0}, {r(2), 2}}));
  rtx body = new_code_label();
  emit_jump_insn(jump_to(body));
  emit_barrier();
  emit_label(body);  // block 2
  rtx step = emit_insn(set(r(2), plus(r(1), cint(2))));
  rtx exit_test = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID,
                                                                gen_rtx_fmt_ee(NE, VOID, r(2), cint(7)),
                                                                label_ref(head), pc_expr)));
  emit_insn(set(global("g"), cint(5)));  // block 3
  build();
  ASSERT_EQ(basic_block_count, 4);
  ssa_eliminate_dead_code();
  EXPECT_TRUE(in_chain(counter));
  EXPECT_TRUE(in_chain(step));
  EXPECT_TRUE(is_conditional_jump(exit_test));
}

// A loop that computes nothing goes when it is known to end: its counter
// steps by one and its test leaves once the counter meets an invariant
// bound.  Any other loop keeps its test and its counter.
TEST_F(SsaDce, DeadLoopsGoOnlyWhenKnownToEnd) {
  enum bound_kind { CONSTANT, OUTSIDE, INSIDE };
  struct {
    const char *what;
    int step;
    rtx_code code;
    bool test_phi;      // the test reads the phi's register, not the stepped one
    bool bound_first;   // (code bound counter)
    bool stay_on_false; // (if_then_else cond (pc) (label_ref head))
    bound_kind bound;
    bool gone;
  } cases[] = {
      {"up while below", 1, LT, false, false, false, OUTSIDE, true},
      {"up while unequal", 1, NE, true, false, false, CONSTANT, true},
      {"down while above", -1, GTU, false, false, false, CONSTANT, true},
      {"bound first", 1, GTU, false, true, false, OUTSIDE, true},
      {"leave when reached", 1, GE, false, false, true, OUTSIDE, true},
      {"up while at most", 1, LE, false, false, false, OUTSIDE, false},
      {"down while below", -1, LT, false, false, false, OUTSIDE, false},
      {"step of two", 2, NE, false, false, false, CONSTANT, false},
      {"bound set inside", 1, LT, false, false, false, INSIDE, false},
      {"leave while below", 1, LT, false, false, true, OUTSIDE, false},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    rtx head = new_code_label();
    emit_insn(set(r(0), cint(0)));  // block 0
    emit_insn(set(r(5), global("n")));
    emit_label(head);  // block 1
    emit_insn(phi(r(1), {{r(0), 0}, {r(2), 1}}));
    rtx step = emit_insn(set(r(2), plus(r(1), cint(c.step))));
    emit_insn(set(r(6), global("m")));
    rtx counter = c.test_phi ? r(1) : r(2);
    rtx bound = c.bound == CONSTANT ? cint(7) : c.bound == OUTSIDE ? r(5) : r(6);
    rtx cond = c.bound_first ? gen_rtx_fmt_ee(c.code, VOID, bound, counter) : gen_rtx_fmt_ee(c.code, VOID, counter, bound);
    rtx exit_test = emit_jump_insn(
        set(pc_expr, c.stay_on_false ? gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, pc_expr, label_ref(head))
                                     : gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, label_ref(head), pc_expr)));
    emit_insn(set(global("g"), cint(5)));  // block 2
    build();
    ASSERT_EQ(basic_block_count, 3);
    ssa_eliminate_dead_code();
    EXPECT_EQ(in_chain(step), !c.gone);
    EXPECT_EQ(in_chain(exit_test) && is_conditional_jump(exit_test), !c.gone);
  }
}

// Two back edges into one header, each stepping the counter its own way
// past a test of its own: either way alone would end, but going up one
// way and down the other may go on for ever, so the loop stays.
TEST_F(SsaDce, LoopWithTwoLatchesStays) {
  rtx head = new_code_label(), down = new_code_label(), out = new_code_label();
  emit_insn(set(r(0), cint(0)));  // block 0
  emit_insn(set(r(5), global("n")));
  emit_insn(set(r(6), global("m")));
  emit_label(head);  // block 1
  emit_insn(phi(r(1), {{r(0), 0}, {r(2), 3}, {r(3), 5}}));
  emit_insn(set(r(7), global("way")));
  emit_jump_insn(branch_on(r(7), down));
  emit_insn(set(r(2), plus(r(1), cint(1))));  // block 2
  rtx up_test = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, gen_rtx_fmt_ee(GE, VOID, r(2), r(5)),
                                                            label_ref(out), pc_expr)));
  emit_jump_insn(jump_to(head));  // block 3
  emit_barrier();
  emit_label(down);  // block 4
  emit_insn(set(r(3), plus(r(1), cint(-1))));
  rtx down_test = emit_jump_insn(set(
      pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, gen_rtx_fmt_ee(LE, VOID, r(3), r(6)), label_ref(out), pc_expr)));
  emit_jump_insn(jump_to(head));  // block 5
  emit_barrier();
  emit_label(out);  // block 6
  emit_insn(set(global("g"), cint(5)));
  build();
  ASSERT_EQ(basic_block_count, 7);
  ssa_eliminate_dead_code();
  EXPECT_TRUE(in_chain(up_test) && is_conditional_jump(up_test));
  EXPECT_TRUE(in_chain(down_test) && is_conditional_jump(down_test));
}

// A phi that stays keeps the definitions of its values and the branch
// that chooses between its predecessors.
TEST_F(SsaDce, PhiKeepsItsValuesAndTheirBranch) {
  rtx other = new_code_label(), join = new_code_label();
  emit_insn(set(r(0), global("g")));
  rtx branch = emit_jump_insn(branch_on(r(0), other));
  rtx one = emit_insn(set(r(1), cint(5)));
  emit_jump_insn(jump_to(join));
  emit_barrier();
  emit_label(other);
  rtx two = emit_insn(set(r(2), cint(6)));
  emit_label(join);
  rtx merge = emit_insn(phi(r(3), {{r(1), 1}, {r(2), 2}}));
  emit_insn(set(global("h"), r(3)));
  build();
  ssa_eliminate_dead_code();
  EXPECT_TRUE(in_chain(one));
  EXPECT_TRUE(in_chain(two));
  EXPECT_TRUE(in_chain(merge));
  EXPECT_TRUE(is_conditional_jump(branch));
}

// The value of a phi depends on the way control came in even when no
// predecessor computes anything: the branch that chooses the way stays.
TEST_F(SsaDce, PhiKeepsTheBranchChoosingItsPredecessor) {
  rtx join = new_code_label();
  emit_insn(set(r(0), global("g")));  // block 0
  rtx branch = emit_jump_insn(branch_on(r(0), join));
  emit_insn(set(r(1), cint(1)));  // block 1: dead
  emit_label(join);               // block 2
  rtx merge = emit_insn(phi(r(3), {{r(0), 0}, {r(0), 1}}));
  emit_insn(set(global("h"), r(3)));
  build();
  ssa_eliminate_dead_code();
  EXPECT_TRUE(in_chain(merge));
  EXPECT_TRUE(is_conditional_jump(branch));
}

}  // namespace

// Classic global CSE and code hoisting over hand-built flow graphs: which
// computation reaching a block lends its register, when a fresh copy is
// needed, when nothing may be replaced, and where a computation that both
// arms of a branch need is placed.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opt/gcse.h"
#include "output/varasm.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/rtl.h"
#include "support/obstack.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx use(rtx x) { return gen_rtx_fmt_e(USE, VOID, x); }
rtx sym(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }
// A fresh memory reference to a global each time, as expansion makes them.
rtx global(const char *name) { return gen_rtx_MEM(SI, sym(name)); }
rtx label_ref(rtx label) { return gen_rtx_fmt_u00(LABEL_REF, VOID, label); }
rtx branch_on(rtx reg, rtx label) {
  rtx cond = gen_rtx_fmt_ee(EQ, VOID, reg, cint(0));
  return set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, label_ref(label), pc_expr));
}
rtx pair(rtx a, rtx b) { return gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, a, b)); }

class GcseClassic : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-Os"}, 20);
  }
  void TearDown() override {
    if (open_) {
      gcse_free_insn_tables();
      reg_def_table_free();
      obstack_free(&gcse_record_obstack, nullptr);
      finish_alias_analysis();
    }
    gcse_dump = nullptr;
    if (dump_stream_) std::fclose(dump_stream_);
    std::free(dump_buffer_);
    close_function();
    DriverState::TearDown();
  }
  // The flow graph and the tables a sub-pass starts from, as the driver
  // makes them, with the dump going to a buffer.
  void prepare() {
    rtx first = chain_first_insn();
    rebuild_label_uses(first);
    build_cfg(first);
    gcse_init_copyable_modes();
    obstack_init(&gcse_record_obstack);
    gcse_bytes_used = 0;
    begin_alias_analysis();
    gcse_regno_limit = unsigned(pseudo_reg_limit());
    reg_def_table_build(gcse_regno_limit);
    gcse_alloc_insn_tables(first);
    open_ = true;
    dump_stream_ = open_memstream(&dump_buffer_, &dump_size_);
    gcse_dump = dump_stream_;
  }
  std::string dump_text() {
    std::fflush(dump_stream_);
    return std::string(dump_buffer_, dump_size_);
  }
  bool dump_has(const std::string &text) { return dump_text().find(text) != std::string::npos; }
  void jump_to(rtx label) {
    emit_jump_insn(set(pc_expr, label_ref(label)));
    emit_barrier();
  }

  // Insns of a branch arm.
 public:
  rtx arm_unrelated() { return set(r(8), r(6)); }
  rtx arm_computes() { return set(r(10), global("g")); }
  rtx arm_stores() { return set(global("g"), r(6)); }
  rtx arm_sets_r0() { return set(r(0), r(6)); }
  rtx arm_sets_r0_and_r3() { return pair(set(r(0), r(6)), set(r(3), r(8))); }
  rtx arm_sets_r3() { return set(r(3), r(11)); }

 protected:

  FILE *dump_stream_ = nullptr;
  char *dump_buffer_ = nullptr;
  size_t dump_size_ = 0;
  bool open_ = false;
};

std::string num(int n) { return std::to_string(n); }

// A load in block 0, then a branch over two blocks of one arm (or through
// the empty other arm), and the same load at the join.  What the arm does
// decides whether the join's load can take block 0's register.
TEST_F(GcseClassic, ValueOfTheOneReachingComputation) {
  enum outcome { reuse, copy, keep };
  struct {
    const char *name;
    rtx (GcseClassic::*first)();
    rtx (GcseClassic::*second)();
    outcome expected;
  } cases[] = {
      // Other registers change: block 0's register still holds the value.
      {"unrelated", &GcseClassic::arm_unrelated, &GcseClassic::arm_unrelated, reuse},
      // A second computation reaches the join as well.
      {"computed again", &GcseClassic::arm_computes, &GcseClassic::arm_unrelated, keep},
      // A store to the location kills the value.
      {"stored", &GcseClassic::arm_stores, &GcseClassic::arm_unrelated, keep},
      // The register gets another value on one path: a copy keeps the
      // computed value.
      {"register set again", &GcseClassic::arm_sets_r0, &GcseClassic::arm_unrelated, copy},
      // One insn sets the register and another one; the other is set
      // again later on the path, which must not hide that the first
      // register's value reaches the join.
      {"two registers, one set again", &GcseClassic::arm_sets_r0_and_r3, &GcseClassic::arm_sets_r3, copy},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    rtx join = new_code_label(), other = new_code_label(), second = new_code_label();
    rtx computer = emit_insn(set(r(0), global("g")));
    emit_jump_insn(branch_on(r(1), other));
    emit_insn((this->*c.first)());
    jump_to(second);
    emit_label(second);
    emit_insn((this->*c.second)());
    jump_to(join);
    emit_label(other);
    emit_insn(set(r(9), r(1)));
    emit_label(join);
    rtx insn = emit_insn(set(r(7), global("g")));
    emit_insn(use(r(7)));
    prepare();
    ASSERT_EQ(basic_block_count, 5);

    int changed = classic_gcse_pass(1);
    std::string dump = dump_text();
    EXPECT_NE(dump.find("reaching def computation: "), std::string::npos);
    rtx src = set_src(insn_pattern(insn));
    switch (c.expected) {
      case reuse:
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(src, r(0));
        EXPECT_TRUE(dump_has("GCSE: Replacing the source in insn " + num(insn_uid(insn)) + " with reg " +
                             num(reg_number(r(0))) + " set in insn " + num(insn_uid(computer)) + "\n"));
        EXPECT_TRUE(dump_has(" 1 substs,0 insns created\n"));
        break;
      case copy: {
        EXPECT_EQ(changed, 1);
        rtx made = insn_next(computer);
        ASSERT_TRUE(insn_p(made));
        EXPECT_EQ(set_src(insn_pattern(made)), r(0));
        rtx fresh = set_dest(insn_pattern(made));
        EXPECT_GE(unsigned(reg_number(fresh)), gcse_regno_limit);
        EXPECT_EQ(src, fresh);
        EXPECT_TRUE(dump_has("GCSE: Creating insn " + num(insn_uid(made)) + " to copy value of reg " +
                             num(reg_number(r(0))) + ", computed in insn " + num(insn_uid(computer)) +
                             ",\n      into newly allocated reg " + num(reg_number(fresh)) + "\n"));
        EXPECT_TRUE(dump_has("GCSE: Replacing the source in insn " + num(insn_uid(insn)) + " with reg " +
                             num(reg_number(fresh)) + " set in insn " + num(insn_uid(computer)) + "\n"));
        EXPECT_TRUE(dump_has(" 1 substs,1 insns created\n"));
        break;
      }
      case keep:
        // (The arm's own load may take block 0's register.)
        EXPECT_EQ(code_of(src), MEM);
        EXPECT_FALSE(dump_has("GCSE: Replacing the source in insn " + num(insn_uid(insn)) + " "));
        EXPECT_FALSE(dump_has("insns created\n") && !dump_has(",0 insns created\n"));
        break;
    }
  }
}

// A computation in the same block below the insn reaches it around the
// loop: the body's first load has two computations reaching it (block 0's
// and the body's last) and stays; the body's last load has only block 0's.
TEST_F(GcseClassic, SameBlockComputationReachesAroundTheLoop) {
  rtx head = new_code_label();
  rtx computer = emit_insn(set(r(0), global("g")));
  emit_label(head);
  rtx body = emit_insn(set(r(1), global("g")));
  rtx again = emit_insn(set(r(2), global("g")));
  emit_insn(set(r(3), gen_rtx_fmt_ee(PLUS, SI, r(3), r(1))));
  emit_jump_insn(branch_on(r(3), head));
  emit_insn(use(r(2)));
  prepare();
  ASSERT_EQ(basic_block_count, 3);

  EXPECT_EQ(classic_gcse_pass(1), 1);
  EXPECT_EQ(code_of(set_src(insn_pattern(body))), MEM);
  EXPECT_EQ(set_src(insn_pattern(again)), r(0));
  EXPECT_TRUE(dump_has("GCSE: Replacing the source in insn " + num(insn_uid(again)) + " with reg " +
                       num(reg_number(r(0))) + " set in insn " + num(insn_uid(computer)) + "\n"));
}

// Both arms load the same global: the load moves to the end of the
// branching block, before its jump, and both arms copy its register.  One
// arm alone, or an arm that stores the global first, is not enough.
TEST_F(GcseClassic, HoistingIntoTheBranchingBlock) {
  enum arm_kind { loads, idle, stores_then_loads };
  struct {
    const char *name;
    arm_kind other;
    bool hoisted;
  } cases[] = {
      {"both arms", loads, true},
      {"one arm", idle, false},
      {"the other arm stores first", stores_then_loads, false},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    rtx other = new_code_label(), join = new_code_label();
    emit_insn(set(r(5), r(6)));
    rtx jump = emit_jump_insn(branch_on(r(1), other));
    rtx first = emit_insn(set(r(2), global("g")));
    jump_to(join);
    emit_label(other);
    if (c.other == stores_then_loads) emit_insn(set(global("g"), r(6)));
    rtx second = c.other == idle ? emit_insn(set(r(3), r(6))) : emit_insn(set(r(3), global("g")));
    emit_label(join);
    emit_insn(use(r(2)));
    emit_insn(use(r(3)));
    prepare();
    ASSERT_EQ(basic_block_count, 4);

    EXPECT_EQ(hoist_pass(), 0);
    EXPECT_TRUE(dump_has("hoisting vbeinout computation: "));
    rtx placed = insn_prev(jump);
    if (!c.hoisted) {
      EXPECT_FALSE(dump_has("PRE/HOIST"));
      EXPECT_EQ(code_of(set_src(insn_pattern(first))), MEM);
      continue;
    }
    ASSERT_TRUE(insn_p(placed));
    rtx reg = set_dest(insn_pattern(placed));
    EXPECT_EQ(code_of(set_src(insn_pattern(placed))), MEM);
    EXPECT_EQ(set_src(insn_pattern(first)), reg);
    EXPECT_EQ(set_src(insn_pattern(second)), reg);
    EXPECT_TRUE(dump_has("PRE/HOIST: end of bb 0, insn " + num(insn_uid(placed)) + ", copying expression 0 to reg " +
                         num(reg_number(reg)) + "\n"));
  }
}

// Block 0 ends with a call and falls into block 1, which branches to two
// arms that both load.  A computation at the end of block 0 would read
// memory the call may change, so an ordinary load goes to the end of
// block 1; a constant-pool load, which nothing changes, goes after the
// call.
TEST_F(GcseClassic, HoistingPastACallOnlyForConstantPoolLoads) {
  struct {
    const char *name;
    bool pool;
    int block;
  } cases[] = {
      {"global", false, 1},
      {"constant pool", true, 0},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    rtx pool_address = c.pool ? mem_address(place_constant_in_pool(SI, cint(12345))) : nullptr;
    auto load = [&c, pool_address]() { return gen_rtx_MEM(SI, c.pool ? pool_address : sym("g")); };
    rtx other = new_code_label(), join = new_code_label();
    rtx call = emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, sym("f")), cint(0)));
    emit_label(new_code_label());
    emit_jump_insn(branch_on(r(1), other));
    rtx first = emit_insn(set(r(2), load()));
    jump_to(join);
    emit_label(other);
    rtx second = emit_insn(set(r(3), load()));
    emit_label(join);
    emit_insn(use(r(2)));
    emit_insn(use(r(3)));
    prepare();
    ASSERT_EQ(basic_block_count, 5);
    ASSERT_EQ(basic_block_at(0)->end, call);

    hoist_pass();
    EXPECT_TRUE(dump_has("PRE/HOIST: end of bb " + num(c.block) + ", "));
    // (Block 1 may then compute it again: it dominates both arms too.)
    if (!c.pool) EXPECT_FALSE(dump_has("PRE/HOIST: end of bb 0, "));
    rtx reg = set_src(insn_pattern(first));
    ASSERT_EQ(code_of(reg), REG);
    EXPECT_EQ(set_src(insn_pattern(second)), reg);
    if (c.pool) {
      rtx placed = insn_next(call);
      ASSERT_TRUE(insn_p(placed));
      EXPECT_EQ(set_dest(insn_pattern(placed)), reg);
    }
  }
}

// A load through a pointer that block 0 tests for null is needed in both
// arms of block 1's branch.  The null path leaves the function from a
// block in the middle of the chain; nothing is computed on that path, so
// the load may go to the end of block 1 but not above the test.
TEST_F(GcseClassic, HoistingStopsAtAPathThatLeaves) {
  rtx out = new_code_label(), other = new_code_label(), join = new_code_label();
  rtx test = emit_jump_insn(branch_on(r(1), out));
  rtx second_test = emit_jump_insn(branch_on(r(2), other));
  rtx first = emit_insn(set(r(3), gen_rtx_MEM(SI, r(1))));
  jump_to(join);
  emit_label(out);
  emit_insn(set(r(4), cint(0)));
  emit_jump_insn(gen_rtx_fmt_(RETURN, VOID));
  emit_barrier();
  emit_label(other);
  rtx second = emit_insn(set(r(3), gen_rtx_MEM(SI, r(1))));
  emit_label(join);
  emit_insn(use(r(3)));
  prepare();
  ASSERT_EQ(basic_block_count, 6);
  ASSERT_EQ(block_for_insn(second_test)->index, 1);

  hoist_pass();
  EXPECT_FALSE(insn_p(insn_prev(test)));
  rtx placed = insn_prev(second_test);
  ASSERT_TRUE(insn_p(placed));
  EXPECT_EQ(block_for_insn(placed)->index, 1);
  rtx reg = set_dest(insn_pattern(placed));
  EXPECT_EQ(set_src(insn_pattern(first)), reg);
  EXPECT_EQ(set_src(insn_pattern(second)), reg);
  EXPECT_TRUE(dump_has("PRE/HOIST: end of bb 1, "));
  EXPECT_FALSE(dump_has("PRE/HOIST: end of bb 0, "));
}

}  // namespace

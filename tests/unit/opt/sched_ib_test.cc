// Interblock motion over hand-built regions: the probabilities with their
// 0.9 factor for edges leaving the region, dominators and escape edges,
// the candidate table of a target (the 40 % threshold taken in single
// precision, -fno-sched-spec), the register tests of a speculative insn
// against the escape and update blocks, and the trap classes of insns.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "opt/haifa-sched.h"
#include "opt/sched-rgn.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/emit-rtl.h"
#include "rtl/fixed-bitset.h"
#include "rtl/rtl.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx mem(rtx addr) { return gen_rtx_MEM(SI, addr); }
rtx sym() { return gen_rtx_fmt_s(SYMBOL_REF, SI, "g"); }
rtx plus(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, SI, a, b); }
rtx parallel(rtx a, rtx b) { return gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, a, b)); }
rtx clobber(rtx x) { return gen_rtx_fmt_e(CLOBBER, VOID, x); }

// Region arrays for `blocks` blocks, region 0 holding blocks
// 0 .. in_region - 1 at positions equal to their numbers and every other
// block a region of its own; edges are linked as the region scheduler
// links them (after the first edge of each circular list).
class RegionData {
 public:
  RegionData(int blocks, int in_region, const std::vector<std::pair<int, int>> &edges)
      : list(blocks), position(blocks), region(blocks), in(blocks), out(blocks), table(edges.size() + 1) {
    for (int b = 0; b < blocks; b++) {
      list[b] = b;
      position[b] = b < in_region ? b : 0;
      region[b] = b < in_region ? 0 : 1 + b - in_region;
    }
    for (size_t i = 0; i < edges.size(); i++) {
      int e = int(i) + 1;
      table[e] = region_edge{edges[i].first, edges[i].second, 0, 0};
      link(&in[edges[i].second], e, &region_edge::next_in);
      link(&out[edges[i].first], e, &region_edge::next_out);
    }
    region_block_list = list.data();
    block_position = position.data();
    block_region = region.data();
    block_in_edge = in.data();
    block_out_edge = out.data();
    region_edge_table = table.data();
    region_edge_count = int(table.size());
    current_region_size = in_region;
    current_region_start = 0;
    saved_block_count = basic_block_count;
    if (basic_block_count < blocks) basic_block_count = blocks;
    interblock_region_start();
  }
  ~RegionData() {
    interblock_target_end();
    interblock_region_end();
    region_block_list = block_position = block_region = block_in_edge = block_out_edge = nullptr;
    region_edge_table = nullptr;
    region_edge_count = current_region_size = 0;
    basic_block_count = saved_block_count;
  }

 private:
  void link(int *first, int e, int region_edge::*next) {
    if (!*first) {
      *first = e;
      table[e].*next = e;
    } else {
      table[e].*next = table[*first].*next;
      table[*first].*next = e;
    }
  }
  std::vector<int> list, position, region, in, out;
  std::vector<region_edge> table;
  int saved_block_count = 0;
};

std::vector<int> members(const int *first, int count) { return std::vector<int>(first, first + count); }

class SchedInterblock : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2", "-fschedule-insns"}, 4);
    sched_verbosity = 0;
    sched_dump_stream = nullptr;
  }
  void TearDown() override {
    sched_verbosity = 0;
    sched_dump_stream = nullptr;
    close_function();
    DriverState::TearDown();
  }
};

// Blocks 0 .. 4 form the region, block 5 lies outside.  0 branches to 1
// and 2; 1 to 3 and out of the region to 5; 2 falls into 3; 3 into 4.
const std::vector<std::pair<int, int>> diamond_edges = {{0, 1}, {0, 2}, {1, 3}, {1, 5}, {2, 3}, {3, 4}};

TEST_F(SchedInterblock, ProbabilitiesDominatorsAndEscapes) {
  char *text = nullptr;
  size_t length = 0;
  sched_dump_stream = open_memstream(&text, &length);
  sched_verbosity = 2;
  {
    RegionData region(6, 5, diamond_edges);
    // 1 and 2 share block 0's two edges; 1 loses a tenth by leaving the
    // region, so block 3 gets 0.5 x 0.9 + 0.5.
    EXPECT_FLOAT_EQ(block_probability[1], 0.5f);
    EXPECT_FLOAT_EQ(block_probability[3], 0.95f);
    EXPECT_FLOAT_EQ(block_probability[4], 0.95f);
    EXPECT_TRUE(fixed_bitset_test(block_dominators[3], 0));
    EXPECT_FALSE(fixed_bitset_test(block_dominators[3], 1));
    EXPECT_TRUE(fixed_bitset_test(block_dominators[4], 3));
    // Only the edge 1 -> 5 lets a path from 0 miss block 3.
    EXPECT_EQ(region_edge_bits, 6);
    EXPECT_EQ(fixed_bitset_first_set_bit(potential_escape_edges[3]), edge_bit[4]);
    EXPECT_EQ(fixed_bitset_last_set_bit(potential_escape_edges[3]), edge_bit[4]);
    EXPECT_TRUE(position_reaches_p(1, 3));
    EXPECT_FALSE(position_reaches_p(1, 2));
    EXPECT_TRUE(position_reaches_p(0, 2));

    compute_trg_info(0);
    const candidate_record &c3 = candidate_table[3];
    EXPECT_TRUE(c3.valid);
    EXPECT_TRUE(c3.speculative);
    EXPECT_EQ(c3.probability, 95);
    EXPECT_EQ(members(c3.escape_blocks, c3.escape_count), std::vector<int>{5});
    EXPECT_EQ(members(c3.update_blocks, c3.update_count), std::vector<int>{3});
    // Block 1 may be missed through 0 -> 2: 2 is its escape block, 1 (the
    // other end of block 0's edges) its update block.
    const candidate_record &c1 = candidate_table[1];
    EXPECT_TRUE(c1.speculative);
    EXPECT_EQ(members(c1.escape_blocks, c1.escape_count), std::vector<int>{2});
    EXPECT_EQ(members(c1.update_blocks, c1.update_count), std::vector<int>{1});

    // From block 3, block 4 is reached on every path: a useful motion.
    compute_trg_info(3);
    EXPECT_FALSE(candidate_table[2].valid);
    EXPECT_TRUE(candidate_table[4].valid);
    EXPECT_FALSE(candidate_table[4].speculative);
    EXPECT_EQ(candidate_table[4].probability, 100);
    EXPECT_EQ(candidate_table[4].escape_count, 0);
  }
  std::fclose(sched_dump_stream);
  sched_dump_stream = nullptr;
  EXPECT_EQ(std::string(text),
            ";;  bb_prob(0, 0) = 100\n;;  bb_prob(1, 1) =  50\n;;  bb_prob(2, 2) =  50\n"
            ";;  bb_prob(3, 3) =  95\n;;  bb_prob(4, 4) =  95\n");
  std::free(text);
}

TEST_F(SchedInterblock, NoSpeculationKeepsOnlyBlocksWithoutEscapes) {
  flag_sched_spec = 0;
  RegionData region(6, 5, diamond_edges);
  compute_trg_info(0);
  for (int s = 1; s < 5; s++) {
    EXPECT_FALSE(candidate_table[s].valid) << s;
    EXPECT_FALSE(candidate_table[s].speculative) << s;
    EXPECT_EQ(candidate_table[s].probability, 0) << s;
    EXPECT_EQ(candidate_table[s].escape_count, 0) << s;
  }
  compute_trg_info(3);
  EXPECT_TRUE(candidate_table[4].valid);
}

// The threshold on the relative probability, computed in single
// precision: 0.09 / 0.225 is 40 % there (in double precision the product
// falls just below 40 and would be truncated to 39).
struct threshold_case {
  float target, source;
  bool valid;
  int probability;
};

TEST_F(SchedInterblock, FortyPercentThreshold) {
  const threshold_case cases[] = {
      {1.0f, 0.40f, true, 40},   {1.0f, 0.395f, false, 0},  {0.5f, 0.2f, true, 40},
      {0.225f, 0.09f, true, 40}, {0.5f, 0.195f, false, 0},  {0.9f, 0.9f, true, 100},
  };
  RegionData region(3, 2, {{0, 1}, {0, 2}});
  for (const threshold_case &t : cases) {
    block_probability[0] = t.target;
    block_probability[1] = t.source;
    compute_trg_info(0);
    EXPECT_EQ(bool(candidate_table[1].valid), t.valid) << t.target << " " << t.source;
    EXPECT_EQ(candidate_table[1].probability, t.probability) << t.target << " " << t.source;
  }
}

// Registers set by an insn against the live-at-start sets of the escape
// block (block 2) and the update block (block 1) of source 1.
TEST_F(SchedInterblock, DeadRegistersAndUpdateBlocks) {
  rtx label = new_code_label();
  emit_insn(set(r(3), cint(1)));
  rtx jump = emit_jump_insn(set(pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, label)));
  jump_label(jump) = label;
  label_uses(label)++;
  emit_barrier();
  emit_insn(set(r(2), cint(2)));
  emit_label(label);
  emit_insn(gen_rtx_fmt_e(USE, VOID, r(3)));
  build_cfg(chain_first_insn());
  ASSERT_EQ(basic_block_count, 3);
  for (int b = 0; b < 3; b++) basic_block_at(b)->live_at_start = alloc_flow_regset();
  bitmap escape_live = basic_block_at(2)->live_at_start;
  bitmap update_live = basic_block_at(1)->live_at_start;
  bitmap_add_bit(escape_live, reg_number(r(0)));
  bitmap_add_bit(escape_live, 1);  // edx

  int escape[] = {2};
  int update[] = {1};
  candidate_record records[2] = {};
  records[1] = candidate_record{1, 1, 50, escape, 1, update, 1};
  candidate_table = records;

  struct register_case {
    const char *what;
    rtx insn_pattern;
    bool dead;
  };
  const register_case cases[] = {
      {"live pseudo", set(r(0), r(1)), false},
      {"dead pseudo", set(r(1), r(0)), true},
      {"live pseudo under strict_low_part",
       set(gen_rtx_fmt_e(STRICT_LOW_PART, VOID, gen_rtx_SUBREG(HI, r(0), 0)), gen_rtx_SUBREG(HI, r(1), 0)), false},
      {"clobber of a live pseudo in a parallel", parallel(set(r(1), r(2)), clobber(r(0))), false},
      {"double word over eax and edx", set(gen_rtx_REG(DI, 0), gen_rtx_REG(DI, 3)), false},
      {"eax alone", set(gen_rtx_REG(SI, 0), r(1)), true},
      {"memory", set(mem(sym()), r(0)), true},
  };
  for (const register_case &c : cases) {
    rtx insn = new_insn_raw(c.insn_pattern);
    EXPECT_EQ(insn_sets_dead_regs_only(insn, 1), c.dead) << c.what;
  }
  // A global register variable counts as live everywhere.
  hard_reg_is_global[3] = 1;
  EXPECT_FALSE(insn_sets_dead_regs_only(new_insn_raw(set(gen_rtx_REG(SI, 3), r(1))), 1));
  hard_reg_is_global[3] = 0;

  mark_insn_sets_live(new_insn_raw(parallel(set(gen_rtx_REG(DI, 0), r(1)), clobber(r(2)))), 1);
  EXPECT_TRUE(bitmap_test_bit(update_live, 0));
  EXPECT_TRUE(bitmap_test_bit(update_live, 1));
  EXPECT_TRUE(bitmap_test_bit(update_live, reg_number(r(2))));
  EXPECT_FALSE(bitmap_test_bit(escape_live, reg_number(r(2))));
  candidate_table = nullptr;
}

TEST_F(SchedInterblock, TrapClasses) {
  auto volatile_mem = [](rtx addr) {
    rtx m = mem(addr);
    set_volatile_flag(m, true);
    return m;
  };
  struct trap_case {
    const char *what;
    rtx insn_pattern;
    int expected;
  };
  const trap_case cases[] = {
      {"register copy", set(r(0), r(1)), trap_free},
      {"load of a symbol", set(r(0), mem(sym())), load_free},
      {"load through a register", set(r(0), mem(r(1))), load_maybe_free},
      {"load at a constant offset", set(r(0), mem(plus(r(1), cint(8)))), load_maybe_free},
      {"load at a register sum", set(r(0), mem(plus(r(1), r(2)))), load_maybe_risky},
      {"volatile load", set(r(0), volatile_mem(sym())), load_risky},
      {"store through a register", set(mem(r(1)), r(0)), trap_risky},
      {"store to a symbol", set(mem(sym()), r(0)), trap_free},
      {"division by a register", set(r(0), gen_rtx_fmt_ee(DIV, SI, r(1), r(2))), trap_risky},
      {"division by four", set(r(0), gen_rtx_fmt_ee(DIV, SI, r(1), cint(4))), trap_free},
      {"clobber of memory through a register", clobber(mem(r(1))), trap_risky},
      {"conditional trap", gen_rtx_fmt_ee(TRAP_IF, VOID, r(0), cint(0)), trap_risky},
      {"load with a flags clobber", parallel(set(r(0), mem(r(1))), clobber(gen_rtx_REG(CC, 17))), load_maybe_free},
      // Taken from the last element: the volatile load ends the walk
      // before the division is seen.
      {"division, then a volatile load",
       parallel(set(r(2), gen_rtx_fmt_ee(DIV, SI, r(1), r(3))), set(r(0), volatile_mem(sym()))), load_risky},
      {"volatile load, then a division",
       parallel(set(r(0), volatile_mem(sym())), set(r(2), gen_rtx_fmt_ee(DIV, SI, r(1), r(3)))), trap_risky},
      {"use", gen_rtx_fmt_e(USE, VOID, mem(r(1))), trap_free},
  };
  for (const trap_case &c : cases) EXPECT_EQ(classify_insn_trap(new_insn_raw(c.insn_pattern)), c.expected) << c.what;
}

// Without -fsched-spec-load only insns that neither load nor trap may
// run speculatively; a volatile load never.
TEST_F(SchedInterblock, ExceptionFreeMotion) {
  std::vector<sched_insn_info> info(64);
  sched_insn_table = info.data();
  insn_uid_bound = 64;
  int escape[] = {2};
  candidate_record records[2] = {};
  records[1] = candidate_record{1, 1, 50, escape, 1, escape, 0};
  candidate_table = records;
  rtx plain = new_insn_raw(set(r(0), r(1)));
  rtx load = new_insn_raw(set(r(0), mem(sym())));
  rtx m = mem(sym());
  set_volatile_flag(m, true);
  rtx volatile_load = new_insn_raw(set(r(0), m));
  EXPECT_TRUE(motion_is_exception_free(plain, 1, 0));
  EXPECT_FALSE(motion_is_exception_free(load, 1, 0));
  flag_sched_spec_load = 1;
  EXPECT_TRUE(motion_is_exception_free(load, 1, 0));
  EXPECT_FALSE(motion_is_exception_free(volatile_load, 1, 0));
  flag_sched_spec_load_dangerous = 1;
  EXPECT_FALSE(motion_is_exception_free(volatile_load, 1, 0));
  candidate_table = nullptr;
  sched_insn_table = nullptr;
  insn_uid_bound = 0;
}

}  // namespace

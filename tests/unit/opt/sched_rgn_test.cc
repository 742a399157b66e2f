// The regions of the region scheduler over hand-built flow graphs: an
// innermost loop within the bounds is one region headed by its header,
// with its blocks in topological order; one block too many makes every
// block a region by itself; a function without loops is one region
// rooted at block 0; a label used by an insn other than a jump, and any
// graph after reload, give one-block regions; the region dump.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "core/toplev.h"
#include "opt/haifa-sched.h"
#include "opt/sched-deps.h"
#include "opt/sched-rgn.h"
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
rtx branch_on(rtx reg, rtx label, rtx_code code = EQ) {
  rtx cond = gen_rtx_fmt_ee(code, VOID, reg, cint(0));
  return set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, gen_rtx_fmt_u00(LABEL_REF, VOID, label), pc_expr));
}

class SchedRegions : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2", "-fschedule-insns"}, 16);
    saved_reload_done_ = reload_done;
    reload_done = 0;
  }
  void TearDown() override {
    free_regions();
    reload_done = saved_reload_done_;
    close_function();
    DriverState::TearDown();
  }
  void build_graph() {
    rebuild_label_uses(chain_first_insn());
    build_cfg(chain_first_insn());
  }
  void free_regions() {
    std::free(region_table);
    std::free(region_block_list);
    std::free(block_position);
    std::free(block_region);
    std::free(region_edge_table);
    std::free(block_in_edge);
    std::free(block_out_edge);
    region_table = nullptr;
    region_block_list = block_position = block_region = block_in_edge = block_out_edge = nullptr;
    region_edge_table = nullptr;
    region_count = region_edge_count = 0;
  }
  rtx place(rtx label) {
    emit_label(label);
    return label;
  }
  // The regions as text: "[1 2 3] [0] [4]", the blocks of each region in
  // position order, checking the position and region of every block.
  std::string regions_text() {
    std::string text;
    for (int r = 0; r < region_count; r++) {
      text += r ? " [" : "[";
      for (int p = 0; p < region_table[r].block_count; p++) {
        int b = region_block_list[region_table[r].first_index + p];
        EXPECT_EQ(block_position[b], p);
        EXPECT_EQ(block_region[b], r);
        text += (p ? " " : "") + std::to_string(b);
      }
      text += "]";
    }
    return text;
  }
  // A loop of `body` blocks after an entry block: each body block ends in
  // a branch out of the loop, the last one jumps back to the header.
  void emit_loop(int body) {
    rtx header = new_code_label(), out = new_code_label();
    emit_insn(set(r(0), cint(0)));
    place(header);
    for (int i = 0; i < body; i++) {
      emit_insn(set(r(1 + i % 10), cint(i)));
      emit_jump_insn(branch_on(r(1 + i % 10), i + 1 < body ? out : header, i + 1 < body ? EQ : NE));
    }
    place(out);
    emit_insn(set(r(12), cint(1)));
  }

  int saved_reload_done_ = 0;
};

// An if-then-else inside a loop: the header first, the blocks after it in
// topological order; the blocks outside are regions by themselves.
TEST_F(SchedRegions, InnermostLoopIsOneRegion) {
  rtx header = new_code_label(), join = new_code_label();
  emit_insn(set(r(0), cint(0)));                 // block 0
  place(header);                                 // block 1
  emit_insn(set(r(1), cint(1)));
  emit_jump_insn(branch_on(r(1), join));
  emit_insn(set(r(2), cint(2)));                 // block 2
  place(join);                                   // block 3
  emit_insn(set(r(3), cint(3)));
  emit_jump_insn(branch_on(r(3), header, NE));
  emit_insn(set(r(4), cint(4)));                 // block 4
  build_graph();
  ASSERT_EQ(basic_block_count, 5);
  build_regions();
  EXPECT_EQ(regions_text(), "[1 2 3] [0] [4]");
  EXPECT_GT(region_edge_count, 1);
}

// Ten blocks of a loop body still form a region; eleven are too many.
TEST_F(SchedRegions, LoopBodyBlockLimit) {
  struct {
    int body;
    const char *regions;
  } cases[] = {
      {10, "[1 2 3 4 5 6 7 8 9 10] [0] [11]"},
      {11, "[0] [1] [2] [3] [4] [5] [6] [7] [8] [9] [10] [11] [12]"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.body);
    TearDown();
    SetUp();
    emit_loop(c.body);
    build_graph();
    ASSERT_EQ(basic_block_count, c.body + 2);
    build_regions();
    EXPECT_EQ(regions_text(), c.regions);
  }
}

// Without loops, the blocks leading to the exit form one region rooted at
// block 0; after reload, with interblock scheduling off, or with a label
// an ordinary insn refers to, every block is a region of its own.
TEST_F(SchedRegions, FunctionWithoutLoops) {
  struct {
    const char *name;
    int after_reload, interblock, label_note;
    const char *regions;
  } cases[] = {
      {"before reload", 0, 1, 0, "[0 1 2]"},
      {"after reload", 1, 1, 0, "[0] [1] [2]"},
      {"no interblock", 0, 0, 0, "[0] [1] [2]"},
      {"label in an insn", 0, 1, 1, "[0] [1] [2]"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    rtx join = new_code_label();
    rtx first = emit_insn(set(r(0), cint(0)));
    emit_jump_insn(branch_on(r(0), join));
    emit_insn(set(r(1), cint(1)));
    place(join);
    emit_insn(set(r(2), cint(2)));
    build_graph();
    ASSERT_EQ(basic_block_count, 3);
    if (c.label_note) insn_reg_notes(first) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_LABEL), join, nullptr);
    reload_done = c.after_reload;
    flag_sched_interblock = c.interblock;
    build_regions();
    flag_sched_interblock = 1;
    EXPECT_EQ(regions_text(), c.regions);
  }
}

TEST_F(SchedRegions, RegionDump) {
  emit_loop(2);
  build_graph();
  build_regions();
  char *buffer = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&buffer, &size);
  FILE *saved = sched_dump_stream;
  sched_dump_stream = stream;
  debug_regions();
  sched_dump_stream = saved;
  std::fclose(stream);
  EXPECT_EQ(std::string(buffer, size),
            "\n;;   ------------ REGIONS ----------\n\n"
            ";;\trgn 0 nr_blocks 2:\n;;\tbb/block:  0/1  1/2 \n\n"
            ";;\trgn 1 nr_blocks 1:\n;;\tbb/block:  0/0 \n\n"
            ";;\trgn 2 nr_blocks 1:\n;;\tbb/block:  0/3 \n\n");
  std::free(buffer);
}

}  // namespace

namespace {

// The end of a block: trailing USE and CLOBBER insns (and, before reload,
// a set of a single-register class) keep their order after everything
// else; the insn before them is free.
class SchedPinning : public SchedRegions {
 protected:
  void SetUp() override {
    SchedRegions::SetUp();
  }
  void TearDown() override {
    std::free(sched_insn_table);
    sched_insn_table = nullptr;
    insn_uid_bound = 0;
    SchedRegions::TearDown();
  }
  void number_insns() {
    insn_uid_bound = insn_uid_limit() + 1;
    sched_insn_table = static_cast<sched_insn_info *>(std::calloc(size_t(insn_uid_bound), sizeof(sched_insn_info)));
  }
  static rtx link_to(rtx insn, rtx earlier) { return find_insn_in_list(earlier, insn_log_links(insn)); }
};

TEST_F(SchedPinning, BlockEndStaysLast) {
  for (int after_reload = 0; after_reload <= 1; after_reload++) {
    SCOPED_TRACE(after_reload);
    TearDown();
    SetUp();
    reload_done = after_reload;
    rtx a = emit_insn(set(r(1), cint(1)));
    rtx b = emit_insn(set(r(2), r(1)));
    rtx ax = emit_insn(set(gen_rtx_REG(SI, 0), r(2)));
    rtx clobber = emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, r(4)));
    rtx use = emit_insn(gen_rtx_fmt_e(USE, VOID, gen_rtx_REG(SI, 0)));
    number_insns();
    pin_block_end_insns(a, use);
    EXPECT_TRUE(sched_info(use).stays_in_block);
    EXPECT_TRUE(sched_info(clobber).stays_in_block);
    rtx l = link_to(use, clobber);
    ASSERT_TRUE(l);
    EXPECT_EQ(int(mode_of(l)), int(REG_DEP_ANTI));
    // Before reload the set of ax is pinned too and is the first of the
    // end; after reload it is an ordinary insn the end depends on.
    rtx first = after_reload ? clobber : ax;
    EXPECT_EQ(bool(sched_info(ax).stays_in_block), !after_reload);
    if (!after_reload) EXPECT_TRUE(link_to(clobber, ax));
    EXPECT_TRUE(link_to(first, b));
    EXPECT_TRUE(link_to(first, a));
    EXPECT_FALSE(sched_info(b).stays_in_block);
    EXPECT_FALSE(link_to(b, a));  // no dependence made between free insns
  }
}

}  // namespace

namespace {

// A call's value in ax:dx, copied out after the stack adjustment: the
// adjustment and the copy issue with the call, and none of the three
// leaves the block; an insn after the span, and one before the call, are
// free.
TEST_F(SchedPinning, HardRegisterSpanIssuesAsOneGroup) {
  rtx sym = gen_rtx_fmt_s(SYMBOL_REF, SI, "d");
  rtx before = emit_insn(set(r(1), cint(1)));
  rtx call = emit_call_insn(set(gen_rtx_REG(DI, 0), gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, sym), cint(16))));
  rtx adjust = emit_insn(set(r(2), cint(16)));
  rtx copy = emit_insn(set(gen_reg_rtx(DI), gen_rtx_REG(DI, 0)));
  rtx after = emit_insn(set(r(3), r(1)));
  build_graph();
  ASSERT_EQ(basic_block_count, 1);
  cfg_block *b = basic_block_at(0);
  bitmap_head live_end;
  b->live_at_end = bitmap_init_head(&live_end);
  number_insns();
  // The dependence the copy has on the call, and one on the copy from
  // later, must reach the group's last insn.
  add_dependence(copy, call, 0);
  add_dependence(after, adjust, REG_DEP_ANTI);
  glue_small_class_spans(0, before, after);
  b->live_at_end = nullptr;
  EXPECT_FALSE(insn_in_group_p(before));
  EXPECT_FALSE(insn_in_group_p(call));
  EXPECT_TRUE(insn_in_group_p(adjust));
  EXPECT_TRUE(insn_in_group_p(copy));
  EXPECT_FALSE(insn_in_group_p(after));
  EXPECT_EQ(group_last_insn(call), copy);
  for (rtx insn : {call, adjust, copy}) EXPECT_TRUE(sched_info(insn).stays_in_block);
  EXPECT_FALSE(sched_info(before).stays_in_block);
  EXPECT_FALSE(sched_info(after).stays_in_block);
  EXPECT_TRUE(link_to(after, copy));
}

}  // namespace

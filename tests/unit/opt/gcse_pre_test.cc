// Redundancy elimination's building blocks over hand-built insn chains:
// where a computation placed at the end of a block goes and when that
// place is refused, the copies into reaching registers, and load motion's
// candidates and rewritten stores.
#include <cstdio>
#include <cstdlib>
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
rtx sym(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }
// A fresh memory reference to a global each time, as expansion makes them.
rtx global(const char *name, machine_mode mode = SI) { return gen_rtx_MEM(mode, sym(name)); }
rtx branch_on(rtx reg, rtx label) {
  rtx cond = gen_rtx_fmt_ee(EQ, VOID, reg, cint(0));
  return set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, gen_rtx_fmt_u00(LABEL_REF, VOID, label), pc_expr));
}

class GcsePre : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"}, 10);
  }
  void TearDown() override {
    load_motion_free_all();
    // Insertions record their new insns in the definition table.
    reg_def_table_free();
    gcse_dump = nullptr;
    if (dump_stream_) std::fclose(dump_stream_);
    std::free(dump_buffer_);
    close_function();
    DriverState::TearDown();
  }
  void build_graph() {
    rebuild_label_uses(chain_first_insn());
    build_cfg(chain_first_insn());
  }
  void start_dump() {
    dump_stream_ = open_memstream(&dump_buffer_, &dump_size_);
    gcse_dump = dump_stream_;
  }
  std::string dump_text() {
    std::fflush(dump_stream_);
    return std::string(dump_buffer_, dump_size_);
  }
  // A record of the expression table for x, its reaching register made.
  gcse_expr *record(rtx x, int index = 0) {
    gcse_expr e{};
    e.expr = x;
    e.bitmap_index = index;
    e.reaching_reg = gen_reg_rtx(SI);
    records_.push_back(e);
    return &records_.back();
  }

  std::vector<gcse_expr> records_ = std::vector<gcse_expr>();
  FILE *dump_stream_ = nullptr;
  char *dump_buffer_ = nullptr;
  size_t dump_size_ = 0;

 public:
  GcsePre() { records_.reserve(16); }
};

// A block that ends in a jump gets the computation before the jump; one
// that falls through gets it after its last insn.
TEST_F(GcsePre, EndOfBlockPlacementAroundTheLastInsn) {
  rtx label = new_code_label();
  emit_insn(set(r(0), r(1)));
  rtx jump = emit_jump_insn(branch_on(r(2), label));
  rtx fall_end = emit_insn(set(r(3), r(1)));
  emit_label(label);
  label_uses(label)++;
  emit_insn(gen_rtx_fmt_e(USE, VOID, r(3)));
  build_graph();
  ASSERT_GE(basic_block_count, 2);

  start_dump();
  gcse_expr *e = record(global("g"), 3);
  ASSERT_TRUE(insert_insn_end_bb_ok_p(e, basic_block_at(0)));
  insert_insn_end_bb(e, basic_block_at(0));
  rtx added = insn_prev(jump);
  ASSERT_TRUE(insn_p(added));
  EXPECT_EQ(set_dest(insn_pattern(added)), e->reaching_reg);
  EXPECT_EQ(code_of(set_src(insn_pattern(added))), MEM);
  EXPECT_NE(set_src(insn_pattern(added)), e->expr);  // a copy, not the record's rtx
  EXPECT_EQ(basic_block_at(0)->end, jump);
  EXPECT_EQ(dump_text(), "PRE/HOIST: end of bb 0, insn " + std::to_string(insn_uid(added)) +
                             ", copying expression 3 to reg " + std::to_string(reg_number(e->reaching_reg)) +
                             "\n");

  gcse_expr *f = record(global("h"), 4);
  insert_insn_end_bb(f, basic_block_at(1));
  EXPECT_EQ(insn_prev(insn_next(fall_end)), fall_end);
  rtx after = insn_next(fall_end);
  EXPECT_EQ(set_dest(insn_pattern(after)), f->reaching_reg);
  EXPECT_EQ(basic_block_at(1)->end, after);
}

// Before a jump that also changes a register, a computation that reads
// the register has no sound place; one that reads only memory, hard
// registers and other pseudos has.
TEST_F(GcsePre, EndOfBlockPlacementRefusedWhenTheJumpChangesAnOperand) {
  rtx label = new_code_label();
  emit_insn(set(r(0), r(1)));
  rtx decrement = set(r(5), gen_rtx_fmt_ee(PLUS, SI, r(5), cint(-1)));
  emit_jump_insn(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, branch_on(r(5), label), decrement)));
  emit_insn(set(r(3), r(1)));
  emit_label(label);
  label_uses(label)++;
  emit_insn(gen_rtx_fmt_e(USE, VOID, r(3)));
  build_graph();
  ASSERT_GE(basic_block_count, 2);
  cfg_block *b = basic_block_at(0);
  ASSERT_EQ(code_of(b->end), JUMP_INSN);

  struct {
    rtx x;
    bool ok;
  } cases[] = {
      {gen_rtx_fmt_ee(PLUS, SI, r(5), cint(4)), false},
      {gen_rtx_MEM(SI, r(5)), false},
      {gen_rtx_fmt_ee(PLUS, SI, r(6), r(7)), true},
      {global("g"), true},
      {gen_rtx_fmt_ee(PLUS, SI, gen_rtx_REG(SI, 1), cint(4)), true},
      {gen_rtx_fmt_ee(PLUS, SI, stack_pointer_reg, cint(4)), true},
      {gen_rtx_MEM(SI, gen_rtx_fmt_ee(PLUS, SI, frame_pointer_reg, cint(-8))), true},
  };
  for (auto &c : cases) EXPECT_EQ(bool(insert_insn_end_bb_ok_p(record(c.x), b)), c.ok);
}

// A block that ends in a call with an abnormal edge gets the computation
// before the call (an argument push is no register parameter load, so the
// computation goes after it): a computation that reads memory or a
// register the call clobbers would see the values from before the call
// and has no sound place; the stack pointer is back where it was when the
// call returns.
TEST_F(GcsePre, EndOfBlockPlacementBeforeACallWithAnAbnormalEdge) {
  rtx landing = new_code_label();
  emit_insn(set(r(0), r(1)));
  emit_insn(set(gen_rtx_MEM(SI, gen_rtx_fmt_e(PRE_DEC, SI, stack_pointer_reg)), r(2)));
  rtx call = emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, sym("f")), cint(4)));
  emit_label(new_code_label());
  emit_insn(set(r(3), r(1)));
  emit_label(landing);
  label_uses(landing)++;
  emit_insn(gen_rtx_fmt_e(USE, VOID, r(3)));
  build_graph();
  cfg_block *b = block_for_insn(call);
  ASSERT_EQ(b->end, call);
  ASSERT_TRUE(make_cfg_edge(b, block_for_insn(landing), EDGE_ABNORMAL | EDGE_ABNORMAL_CALL));

  struct {
    rtx x;
    bool ok;
  } cases[] = {
      {gen_rtx_fmt_ee(PLUS, SI, r(6), r(7)), true},
      {gen_rtx_fmt_ee(PLUS, SI, gen_rtx_REG(SI, 3), cint(4)), true},  // call-saved
      {gen_rtx_fmt_ee(PLUS, SI, stack_pointer_reg, cint(4)), true},
      {global("g"), false},
      {gen_rtx_fmt_e(ZERO_EXTEND, SI, global("c", QI)), false},
      {gen_rtx_fmt_ee(PLUS, SI, gen_rtx_REG(SI, 1), cint(4)), false},  // call-clobbered
  };
  for (auto &c : cases) EXPECT_EQ(bool(insert_insn_end_bb_ok_p(record(c.x), b)), c.ok);

  gcse_expr *e = record(gen_rtx_fmt_ee(PLUS, SI, r(6), r(7)));
  insert_insn_end_bb(e, b);
  rtx added = insn_prev(call);
  ASSERT_TRUE(insn_p(added));
  EXPECT_EQ(set_dest(insn_pattern(added)), e->reaching_reg);
  EXPECT_EQ(b->end, call);
}

// An available computation gets its copy into the reaching register right
// after it; a computation that is one SET of several copies from that SET.
TEST_F(GcsePre, CopyIntoTheReachingRegister) {
  rtx load = emit_insn(set(r(5), global("g")));
  rtx both = emit_insn(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, set(r(6), global("g")), set(r(7), global("h")))));
  emit_insn(gen_rtx_fmt_e(USE, VOID, r(6)));
  build_graph();
  start_dump();
  gcse_expr *e = record(global("g"), 2);
  pre_insert_copy_insn(e, load);
  rtx copy = insn_next(load);
  EXPECT_EQ(set_dest(insn_pattern(copy)), e->reaching_reg);
  EXPECT_EQ(set_src(insn_pattern(copy)), r(5));
  EXPECT_EQ(dump_text(), "PRE: bb 0, insn " + std::to_string(insn_uid(copy)) + ", copy expression 2 in insn " +
                             std::to_string(insn_uid(load)) + " to reg " +
                             std::to_string(reg_number(e->reaching_reg)) + "\n");

  gcse_expr *h = record(set_src(rtx_vec_elt(insn_pattern(both), 0, 1)), 3);
  pre_insert_copy_insn(h, both);
  EXPECT_EQ(set_src(insn_pattern(insn_next(both))), r(7));
}

// Which memory references load motion takes, and which uses of a location
// take it out.
TEST_F(GcsePre, LoadMotionCandidates) {
  rtx vol = global("v");
  set_volatile_flag(vol);
  emit_insn(set(r(0), global("g")));                       // load of g
  emit_insn(set(global("g"), r(1)));                       // store to g
  emit_insn(set(global("g"), cint(7)));                    // store of a constant
  emit_insn(set(r(2), vol));                               // volatile: never
  emit_insn(set(r(2), global("b", BLK)));                  // BLKmode: never
  emit_insn(set(r(2), gen_rtx_MEM(SI, r(9))));             // address varies: never
  emit_insn(set(r(2), gen_rtx_fmt_ee(PLUS, SI, global("h"), r(1))));  // h inside an expression
  emit_insn(set(r(3), global("h")));
  emit_insn(set(global("k"), global("m")));                // k stored from memory, m loaded into memory
  emit_insn(set(r(3), global("k")));
  emit_insn(set(r(3), global("n")));
  emit_insn(set(global("n"), gen_rtx_fmt_ee(PLUS, SI, r(1), r(2))));  // not a plain operand
  emit_insn(set(r(3), global("q")));
  emit_insn(set(gen_rtx_fmt_eee(ZERO_EXTRACT, SI, global("q"), cint(8), cint(0)), r(1)));  // part of q
  emit_insn(set(r(3), global("a")));
  rtvec none = new_rtvec(0);
  emit_insn(set(global("a"), gen_rtx_fmt_ssiEEsi(ASM_OPERANDS, SI, "", "=m", 0, none, none, "x.c", 1)));
  emit_insn(gen_rtx_fmt_e(USE, VOID, r(3)));
  build_graph();
  load_motion_collect();

  struct {
    const char *name;
    bool present, valid;
    int loads, stores;
  } cases[] = {
      {"g", true, true, 1, 2}, {"v", false, false, 0, 0}, {"b", false, false, 0, 0}, {"h", true, false, 1, 0},
      {"k", true, false, 1, 0}, {"m", true, false, 0, 0}, {"n", true, false, 1, 0}, {"q", true, false, 1, 0},
      {"a", true, false, 1, 0},
  };
  auto count = [](rtx list) {
    int n = 0;
    for (; list; list = note_next(list)) n++;
    return n;
  };
  int entries = 0;
  for (load_motion_entry *e = load_motion_list; e; e = e->next) entries++;
  EXPECT_EQ(entries, 7);  // g h k m n q a; none for v, b or the varying address
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    load_motion_entry *found = nullptr;
    for (load_motion_entry *e = load_motion_list; e; e = e->next)
      if (code_of(mem_address(e->pattern)) == SYMBOL_REF && std::string(symbol_name(mem_address(e->pattern))) == c.name)
        found = e;
    ASSERT_EQ(found != nullptr, c.present);
    if (!found) continue;
    EXPECT_EQ(found->invalid == 0, c.valid);
    EXPECT_EQ(count(found->loads), c.loads);
    EXPECT_EQ(count(found->stores), c.stores);
    EXPECT_EQ(load_motion_find_valid(global(c.name)) == found, c.valid);
  }
}

// The stores of a valid location pass their value through the reaching
// register: the register is set just before the store, which then stores
// the register; a second update changes nothing.
TEST_F(GcsePre, LoadMotionRewritesStores) {
  emit_insn(set(r(0), global("g")));
  rtx store = emit_insn(set(global("g"), r(1)));
  emit_insn(set(r(2), global("g")));
  emit_insn(gen_rtx_fmt_e(USE, VOID, r(2)));
  build_graph();
  load_motion_collect();
  gcse_expr *e = record(global("g"));
  start_dump();
  gcse_new_insn_count = 0;
  load_motion_update_stores(e);
  EXPECT_EQ(set_src(insn_pattern(store)), e->reaching_reg);
  EXPECT_EQ(insn_icode(store), -1);
  rtx move = insn_prev(store);
  EXPECT_EQ(set_dest(insn_pattern(move)), e->reaching_reg);
  EXPECT_EQ(set_src(insn_pattern(move)), r(1));
  EXPECT_EQ(gcse_new_insn_count, 1);
  std::string text = dump_text();
  EXPECT_EQ(text.rfind("PRE:  store updated with reaching reg (reg:SI " + std::to_string(reg_number(e->reaching_reg)), 0), 0u)
      << text;
  EXPECT_NE(text.find(":\n\t"), std::string::npos);

  load_motion_update_stores(e);
  EXPECT_EQ(gcse_new_insn_count, 1);
  EXPECT_EQ(insn_prev(store), move);

  // Without the location in the list nothing is rewritten.
  load_motion_free_all();
  rtx other = emit_insn(set(global("g"), r(4)));
  load_motion_update_stores(e);
  EXPECT_EQ(set_src(insn_pattern(other)), r(4));
}

}  // namespace

// Conversion out of SSA form over hand-built phis: the copies that one
// edge gets implement its phis as a parallel assignment (checked by
// running the moves), the order of swaps and chains, classes that need no
// copy, the renaming to class registers and back to hard registers, the
// classes forced by abnormal edges and the hard-register test.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/toplev.h"
#include "opt/ssa.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/rtl.h"
#include "support/partition.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx use(rtx x) { return gen_rtx_fmt_e(USE, VOID, x); }
rtx plus(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, SI, a, b); }
rtx branch_on(rtx reg, rtx label) {
  rtx cond = gen_rtx_fmt_ee(EQ, VOID, reg, cint(0));
  return set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, gen_rtx_fmt_u00(LABEL_REF, VOID, label), pc_expr));
}
// (set dest (phi [value block ...])).
rtx phi(rtx dest, std::vector<std::pair<rtx, int>> pairs) {
  rtvec v = new_rtvec(int(pairs.size() * 2));
  for (size_t i = 0; i < pairs.size(); i++) {
    rtvec_elt(v, int(2 * i)) = pairs[i].first;
    rtvec_elt(v, int(2 * i + 1)) = cint(pairs[i].second);
  }
  return set(dest, gen_rtx_fmt_E(PHI_RTX, VOID, v));
}

class Ussa : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2", "-fssa"}, 16);
  }
  void TearDown() override {
    if (part_) partition_delete(part_);
    part_ = nullptr;
    pass_dump_stream = nullptr;
    if (dump_stream_) std::fclose(dump_stream_);
    dump_stream_ = nullptr;
    std::free(dump_buffer_);
    dump_buffer_ = nullptr;
    if (ssa_rename_from) htab_delete(ssa_rename_from);
    ssa_rename_from = nullptr;
    std::free(ssa_definition);
    ssa_definition = nullptr;
    close_function();
    DriverState::TearDown();
  }
  void build_graph() {
    rebuild_label_uses(chain_first_insn());
    build_cfg(chain_first_insn());
  }
  partition part() {
    if (!part_) part_ = partition_new(pseudo_reg_limit());
    return part_;
  }
  void start_dump() {
    dump_stream_ = open_memstream(&dump_buffer_, &dump_size_);
    pass_dump_stream = dump_stream_;
  }
  std::string dump_text() {
    std::fflush(dump_stream_);
    return std::string(dump_buffer_, dump_size_);
  }
  // Block 0 sets every register, block 1 (its only successor) starts with
  // phis dest := value for the edge from block 0.  Returns that edge.
  cfg_edge *edge_into_phis(const std::vector<std::pair<int, int>> &assignments) {
    for (size_t k = 0; k < regs.size(); k++) emit_insn(set(r(int(k)), cint(int32_t(k))));
    rtx label = new_code_label();
    emit_label(label);
    for (auto [dest, value] : assignments) emit_insn(phi(r(dest), {{r(value), 0}}));
    for (size_t k = 0; k < regs.size(); k++) emit_insn(use(r(int(k))));
    build_graph();
    EXPECT_EQ(basic_block_count, 2);
    cfg_edge *e = basic_block_at(1)->pred;
    EXPECT_EQ(e->src, basic_block_at(0));
    return e;
  }
  // The moves queued on e as (destination, source) register numbers.
  static std::vector<std::pair<int, int>> moves_of(cfg_edge *e) {
    std::vector<std::pair<int, int>> moves;
    for (rtx insn = e->insns; insn; insn = insn_next(insn)) {
      rtx pattern = insn_pattern(insn);
      EXPECT_EQ(code_of(pattern), SET);
      EXPECT_EQ(code_of(set_dest(pattern)), REG);
      EXPECT_EQ(code_of(set_src(pattern)), REG);
      moves.push_back({reg_number(set_dest(pattern)), reg_number(set_src(pattern))});
    }
    return moves;
  }
  std::string edge_line(int src, int dest) {
    return "Emitting copy on edge (" + std::to_string(src) + "," + std::to_string(dest) + ")\n";
  }

  partition part_ = nullptr;
  FILE *dump_stream_ = nullptr;
  char *dump_buffer_ = nullptr;
  size_t dump_size_ = 0;
};

// For random sets of phis (permutations with cycles, chains, one value
// read by several phis, phis of a register from itself), running the
// moves gives every destination its value's old contents and leaves every
// other register of the function alone; a temporary is a new register.
TEST_F(Ussa, EdgeCopiesImplementTheParallelAssignment) {
  std::mt19937 random(1601);
  for (int round = 0; round < 300; round++) {
    SCOPED_TRACE("round " + std::to_string(round));
    TearDown();
    SetUp();
    int n = int(regs.size());
    std::vector<int> order(regs.size());
    for (int k = 0; k < n; k++) order[size_t(k)] = k;
    std::shuffle(order.begin(), order.end(), random);
    int phis = 1 + int(random() % unsigned(n));
    std::vector<std::pair<int, int>> assignments;
    for (int k = 0; k < phis; k++) {
      // Half the rounds are permutations of the destinations; the others
      // read any register.
      int value = round % 2 ? order[size_t((k + 1) % phis)] : int(random() % unsigned(n));
      assignments.push_back({order[size_t(k)], value});
    }
    cfg_edge *e = edge_into_phis(assignments);
    int limit = pseudo_reg_limit();
    eliminate_phi(e, part());

    std::map<int, int> contents;
    for (int k = 0; k < n; k++) contents[reg_number(r(k))] = 1000 + k;
    std::map<int, int> before = contents;
    for (auto [to, from] : moves_of(e)) {
      ASSERT_TRUE(contents.count(from)) << "reads register " << from << " before any value";
      if (!contents.count(to)) EXPECT_GE(to, limit) << "a temporary is a new register";
      contents[to] = contents[from];
    }
    std::map<int, bool> is_dest;
    for (auto [dest, value] : assignments) {
      EXPECT_EQ(contents[reg_number(r(dest))], before[reg_number(r(value))]) << "phi of r" << dest;
      is_dest[dest] = true;
    }
    for (int k = 0; k < n; k++)
      if (!is_dest[k]) EXPECT_EQ(contents[reg_number(r(k))], before[reg_number(r(k))]) << "r" << k;
  }
}

// Two phis that swap a and b: one of them is saved in a new register, the
// other moved, the first filled from the saved copy.  A chain a <- b,
// b <- c reads b before it is overwritten, without a temporary.
TEST_F(Ussa, SwapsGoThroughATemporaryAndChainsReadFirst) {
  cfg_edge *e = edge_into_phis({{0, 1}, {1, 0}});
  int a = reg_number(r(0)), b = reg_number(r(1));
  int u = pseudo_reg_limit();
  start_dump();
  eliminate_phi(e, part());
  EXPECT_EQ(moves_of(e), (std::vector<std::pair<int, int>>{{u, b}, {b, a}, {a, u}}));
  EXPECT_EQ(dump_text(), edge_line(0, 1));

  TearDown();
  SetUp();
  e = edge_into_phis({{0, 1}, {1, 2}});
  eliminate_phi(e, part());
  a = reg_number(r(0)), b = reg_number(r(1));
  int c = reg_number(r(2));
  EXPECT_EQ(moves_of(e), (std::vector<std::pair<int, int>>{{a, b}, {b, c}}));
}

// A cycle with a register that already took a copy of one member's value
// breaks through that register: a <- b, b <- a, c <- b needs no
// temporary.
TEST_F(Ussa, CycleBreaksThroughAnEarlierCopy) {
  cfg_edge *e = edge_into_phis({{0, 1}, {1, 0}, {2, 1}});
  int limit = pseudo_reg_limit();
  eliminate_phi(e, part());
  std::vector<std::pair<int, int>> moves = moves_of(e);
  EXPECT_EQ(moves.size(), 3u);
  for (auto [to, from] : moves) EXPECT_LT(to, limit);
}

// A phi whose destination and value share a class needs no copy on the
// edge: nothing is queued and nothing is written in the dump.  Values and
// destinations are taken as their classes' registers.
TEST_F(Ussa, PhisWithinOneClassNeedNoCopy) {
  cfg_edge *e = edge_into_phis({{0, 1}, {2, 3}});
  partition_union(part(), reg_number(r(0)), reg_number(r(1)));
  partition_union(part(), reg_number(r(2)), reg_number(r(5)));
  start_dump();
  eliminate_phi(e, part());
  int c = partition_find(part(), reg_number(r(2)));
  EXPECT_EQ(moves_of(e), (std::vector<std::pair<int, int>>{{c, reg_number(r(3))}}));

  TearDown();
  SetUp();
  e = edge_into_phis({{0, 1}});
  partition_union(part(), reg_number(r(0)), reg_number(r(1)));
  start_dump();
  eliminate_phi(e, part());
  EXPECT_EQ(e->insns, nullptr);
  EXPECT_EQ(dump_text(), "");
}

// A register whose class representative came from hard register 16 or 17
// returns to that register, in its own mode; other members of a class
// become the representative's register; phi values are left for the
// copies on the edges; unconverted hard registers stay.
TEST_F(Ussa, RenamingToClassRegistersAndBackToHardRegisters) {
  rtx label = new_code_label();
  rtx flags_pseudo = gen_reg_rtx(CC);
  rtx first = emit_insn(set(r(0), plus(r(3), cint(4))));
  rtx second = emit_insn(set(r(1), plus(r(2), gen_rtx_REG(SI, 0))));
  emit_label(label);
  rtx phi_insn = emit_insn(phi(r(4), {{r(2), 0}}));
  rtx flags = emit_insn(set(flags_pseudo, cint(0)));
  build_graph();
  ssa_rename_from_insert(reg_number(r(3)), arg_pointer_reg);
  ssa_rename_from_insert(reg_number(flags_pseudo), gen_rtx_REG(CCZ, 17));
  partition_union(part(), reg_number(r(2)), reg_number(r(5)));
  int rep = partition_find(part(), reg_number(r(2)));

  rename_equivalent_regs(part());
  rtx address = rtx_op(set_src(insn_pattern(first)), 0);
  EXPECT_EQ(reg_number(address), 16);
  EXPECT_EQ(mode_of(address), SI);
  EXPECT_EQ(reg_number(rtx_op(set_src(insn_pattern(second)), 0)), rep);
  EXPECT_EQ(reg_number(rtx_op(set_src(insn_pattern(second)), 1)), 0);
  EXPECT_EQ(rtx_vec_elt(set_src(insn_pattern(phi_insn)), 0, 0), r(2));
  rtx flags_dest = set_dest(insn_pattern(flags));
  EXPECT_EQ(reg_number(flags_dest), 17);
  EXPECT_EQ(mode_of(flags_dest), CC);
}

// SSA registers that came from different hard registers, or one from a
// hard register and one from a pseudo, cannot share a register.
TEST_F(Ussa, HardRegisterOrigins) {
  int p = reg_number(r(0)), q = reg_number(r(1)), s = reg_number(r(2)), t = reg_number(r(3));
  ssa_rename_from_insert(p, gen_rtx_REG(CC, 17));
  ssa_rename_from_insert(q, gen_rtx_REG(CC, 17));
  ssa_rename_from_insert(s, arg_pointer_reg);
  struct {
    int a, b;
    bool conflict;
  } cases[] = {
      {p, q, false}, {p, 17, false}, {s, 16, false}, {t, reg_number(r(4)), false},
      {p, s, true},  {p, t, true},   {16, 17, true}, {16, t, true},
  };
  for (auto c : cases) {
    EXPECT_EQ(ssa_hard_regs_conflict_p(c.a, c.b), c.conflict) << c.a << " " << c.b;
    EXPECT_EQ(ssa_hard_regs_conflict_p(c.b, c.a), c.conflict) << c.b << " " << c.a;
  }
}

// No copy can go on an abnormal edge into a block of several
// predecessors: the phi destination and its value for that edge join one
// class, the alternative of a normal edge does not.
TEST_F(Ussa, AbnormalEdgesForceOneClass) {
  rtx label = new_code_label();
  emit_insn(set(r(0), cint(1)));
  emit_jump_insn(branch_on(r(0), label));
  emit_insn(set(r(1), cint(2)));
  emit_label(label);
  emit_insn(phi(r(2), {{r(1), 1}, {r(0), 0}}));
  emit_insn(use(r(2)));
  build_graph();
  ASSERT_EQ(basic_block_count, 3);
  cfg_block *join = basic_block_at(2);
  for (cfg_edge *e = join->pred; e; e = e->pred_next)
    if (e->src == basic_block_at(1)) e->flags |= EDGE_ABNORMAL;
  EXPECT_EQ(make_regs_equivalent_over_bad_edges(join, part()), 1);
  EXPECT_EQ(partition_find(part(), reg_number(r(2))), partition_find(part(), reg_number(r(1))));
  EXPECT_NE(partition_find(part(), reg_number(r(2))), partition_find(part(), reg_number(r(0))));
  EXPECT_EQ(make_regs_equivalent_over_bad_edges(join, part()), 0);
}

}  // namespace

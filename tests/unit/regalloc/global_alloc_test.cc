// Global allocation over small functions of hand-built insns: the order in
// which allocnos are served, a register taken from locally allocated
// pseudos, copy preferences among the SSE registers, conflicts across
// tiles and slices of the conflict matrix, and a function left without
// pseudos.
#include "regalloc/global.h"

#include <sstream>

#include "core/flags.h"
#include "regalloc/local-alloc.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/recog.h"
#include "tests/unit/regalloc/regalloc_fixture.h"
#include "tree/tree.h"

namespace {

class GlobalAllocation : public RegallocTest {
 protected:
  rtx load(rtx reg) { return emit_recognised(set(reg, frame_word())); }
  rtx store(rtx reg) { return emit_recognised(set(frame_word(), reg)); }
  rtx add(rtx dest, rtx a, rtx b) {
    return emit_recognised(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, set(dest, plus(a, b)), flags_clobber())));
  }
  void new_block() { emit_label(new_code_label()); }
};

// The hard register given to pseudo regno (reload renumbers the REG rtx of
// a pseudo that has one).
int hard(int regno) { return pseudo_hard_reg[regno]; }

int order_position(int regno) {
  for (int i = 0; i < hard_reg_limit; i++)
    if (allocation_order[i] == regno) return i;
  return hard_reg_limit;
}

void set_counts(int regno, int ref_count, int ref_frequency, int live_insns) {
  reg_info_record *info = reg_info_of(regno);
  info->ref_count = ref_count;
  info->ref_frequency = ref_frequency;
  info->live_insns = live_insns;
}

// Two pseudos live together in two blocks.  With equal counts the lower
// allocno is served first and takes the earlier register of the order;
// more references put the other one first.
TEST_F(GlobalAllocation, EqualPrioritiesGoByAllocnoNumber) {
  struct row {
    int b_refs;
    bool a_first;
  } rows[] = {{4, true}, {16, false}};
  for (const row &r : rows) {
    start({"-O2"});
    rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI);
    int na = reg_number(a), nb = reg_number(b);
    load(a);
    load(b);
    new_block();
    store(a);
    store(b);
    prepare_allocation();
    local_register_alloc();
    set_counts(na, 4, 4000, 6);
    set_counts(nb, r.b_refs, 4000, 6);
    std::string dump = stream_text([](FILE *f) { EXPECT_EQ(global_alloc(f), 0); });
    std::string order = r.a_first ? std::to_string(na) + " " + std::to_string(nb)
                                  : std::to_string(nb) + " " + std::to_string(na);
    EXPECT_NE(dump.find(";; 2 regs to allocate: " + order + "\n"), std::string::npos) << dump;
    ASSERT_GE(hard(na), 0);
    ASSERT_GE(hard(nb), 0);
    EXPECT_EQ(order_position(hard(na)) < order_position(hard(nb)), r.a_first) << r.b_refs;
  }
}

// Only eax is allocatable.  Local allocation puts l there; g lives across
// l in two blocks.  When l's frequency per live insn is below g's, g takes
// eax and l is left to memory; otherwise g stays in memory.  The insns
// take a memory operand in place of either register, so reload needs no
// register for them.
TEST_F(GlobalAllocation, AOneWordPseudoMayTakeTheRegisterOfLessUsedLocalPseudos) {
  struct row {
    int l_frequency, l_live_insns;
    bool g_takes_eax;
  } rows[] = {{10, 5, true}, {100, 2, false}};
  for (const row &r : rows) {
    start({"-O2", "-ffixed-dx", "-ffixed-cx", "-ffixed-bx", "-ffixed-si", "-ffixed-di"});
    rtx g = gen_reg_rtx(SI), l = gen_reg_rtx(SI);
    int ng = reg_number(g), nl = reg_number(l);
    emit_recognised(set(g, cint(3)));
    emit_recognised(set(l, cint(7)));
    add(g, g, l);
    add(g, g, l);
    new_block();
    add(g, g, cint(1));
    store(g);
    prepare_allocation();
    local_register_alloc();
    ASSERT_EQ(hard(nl), 0);
    ASSERT_EQ(hard(ng), -1);
    set_counts(ng, 6, 100, 10);
    set_counts(nl, 2, r.l_frequency, r.l_live_insns);
    EXPECT_EQ(global_alloc(nullptr), 0);
    EXPECT_EQ(hard(ng), r.g_takes_eax ? 0 : -1) << r.l_frequency;
    EXPECT_EQ(hard(nl), r.g_takes_eax ? -1 : 0) << r.l_frequency;
  }
}

// p is copied from xmm5 and into xmm3: the search finds some SSE register,
// and the lowest copy-preferred one that is free is taken instead; while
// xmm3 is live over p, xmm5 is.
TEST_F(GlobalAllocation, ACopyPreferredSseRegisterReplacesTheOneFound) {
  constexpr int xmm3 = 24, xmm5 = 26;
  for (bool xmm3_busy : {false, true}) {
    start({"-O2", "-msse"});
    rtx p = gen_reg_rtx(V4SF);
    int np = reg_number(p);
    auto slot = [](int offset) { return mem(V4SF, plus(hard_frame_pointer_reg, cint(offset))); };
    if (xmm3_busy) emit_recognised(set(hreg(V4SF, xmm3), slot(-16)));
    emit_recognised(set(p, hreg(V4SF, xmm5)));
    new_block();
    if (xmm3_busy) emit_recognised(set(slot(-32), hreg(V4SF, xmm3)));
    emit_recognised(set(hreg(V4SF, xmm3), p));
    emit_recognised(set(slot(-48), hreg(V4SF, xmm3)));
    ASSERT_EQ(allocate_registers(), 0);
    EXPECT_EQ(hard(np), xmm3_busy ? xmm5 : xmm3);
  }
}

// 70 pseudos, each live over the next one's load, so that conflicts cross
// the 32 x 32 tiles of the matrix (and the last, partly used, tile): each
// pseudo conflicts with itself and its neighbours alone, both ways, listed
// in increasing order before the hard registers.
TEST_F(GlobalAllocation, ConflictsCrossTilesAndGoBothWays) {
  start({"-O2"});
  constexpr int count = 70;
  std::vector<rtx> p;
  for (int i = 0; i < count; i++) p.push_back(gen_reg_rtx(SI));
  load(p[0]);
  for (int i = 1; i < count; i++) {
    load(p[size_t(i)]);
    store(p[size_t(i - 1)]);
  }
  new_block();
  store(p[count - 1]);
  std::vector<std::string> regno;  // before reload renumbers the REGs
  for (rtx x : p) regno.push_back(std::to_string(reg_number(x)));
  prepare_allocation();
  local_register_alloc();
  std::string dump = stream_text([](FILE *f) { EXPECT_EQ(global_alloc(f), 0); });
  for (int i : {0, 1, 30, 31, 32, 33, 63, 64, 68, 69}) {
    std::string expected = ";; " + regno[size_t(i)] + " conflicts:";
    for (int j = std::max(i - 1, 0); j <= std::min(i + 1, count - 1); j++) expected += " " + regno[size_t(j)];
    EXPECT_NE(dump.find(expected + " 0 "), std::string::npos) << expected << "\n" << dump;
  }
}

// The pseudos of allocno conflicts line, in the order listed.
std::vector<int> listed_conflicts(const std::string &dump, int regno) {
  std::string start = ";; " + std::to_string(regno) + " conflicts:";
  size_t at = dump.find(start);
  if (at == std::string::npos) return {};
  std::istringstream line(dump.substr(at + start.size(), dump.find('\n', at) - at - start.size()));
  std::vector<int> pseudos;
  for (int r; line >> r;)
    if (r >= first_pseudo_register) pseudos.push_back(r);
  return pseudos;
}

// One pseudo live over 4,136 others that live one after another: its
// row of the matrix has tiles in every slice of 64 tiles of the tile map,
// and the neighbours' conflicts cross the slices' edges (allocnos 2,047 /
// 2,048 and 4,095 / 4,096), each listed both ways and in increasing order.
TEST_F(GlobalAllocation, ConflictsCrossSlicesOfTheTileMap) {
  start({"-O2"});
  constexpr int count = 2 * 2048 + 40;
  rtx long_lived = gen_reg_rtx(SI);
  load(long_lived);
  std::vector<rtx> p;
  for (int i = 0; i < count; i++) p.push_back(gen_reg_rtx(SI));
  load(p[0]);
  for (int i = 1; i < count; i++) {
    load(p[size_t(i)]);
    store(p[size_t(i - 1)]);
  }
  new_block();
  store(p[count - 1]);
  store(long_lived);
  int q = reg_number(long_lived);
  std::vector<int> regno;  // before reload renumbers the REGs
  for (rtx x : p) regno.push_back(reg_number(x));
  prepare_allocation();
  local_register_alloc();
  std::string dump = stream_text([](FILE *f) { EXPECT_EQ(global_alloc(f), 0); });
  std::vector<int> all{q};
  all.insert(all.end(), regno.begin(), regno.end());
  EXPECT_EQ(listed_conflicts(dump, q), all);
  for (int i : {0, 2045, 2046, 2047, 2048, 4094, 4095, 4096, count - 1}) {
    std::vector<int> expected{q};
    for (int j = std::max(i - 1, 0); j <= std::min(i + 1, count - 1); j++) expected.push_back(regno[size_t(j)]);
    EXPECT_EQ(listed_conflicts(dump, regno[size_t(i)]), expected) << i;
  }
}

// Without pseudos there is nothing to allocate, but reload runs: the
// frame pointer is eliminated.
TEST_F(GlobalAllocation, NoPseudoLeftStillRunsReload) {
  start({"-O2"});
  current_function_tree = error_mark_tree;
  emit_recognised(set(hreg(SI, 0), mem(SI, plus(frame_pointer_reg, cint(-4)))));
  emit_insn(gen_rtx_fmt_e(USE, VOID, hreg(SI, 0)));
  prepare_allocation();
  local_register_alloc();
  std::string dump = stream_text([](FILE *f) { EXPECT_EQ(global_alloc(f), 0); });
  EXPECT_EQ(dump.find("regs to allocate"), std::string::npos) << dump;
  EXPECT_TRUE(reload_done);
  std::vector<std::string> lines = insn_lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "(set (reg:SI 0 eax) (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -4 [0xfffffffc])) [0 S4 A8]))");
}

}  // namespace

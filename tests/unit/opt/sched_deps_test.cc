// The scheduler's dependence analysis over hand-built blocks: memory
// dependences through the alias tests, the flush past the pending-list
// bound, barriers, the moves glued to a call before reload, the upgrade
// of an existing link, the forward links, and the dependence cache, whose
// answers must be those of the plain search even in a block of 100,000
// insns.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/params.h"
#include "core/toplev.h"
#include "opt/haifa-sched.h"
#include "opt/sched-deps.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx sym(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }
rtx mem(rtx addr) { return gen_rtx_MEM(SI, addr); }
rtx volatile_mem(rtx addr) {
  rtx m = mem(addr);
  set_volatile_flag(m);
  return m;
}
rtx plus(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, SI, a, b); }

constexpr int true_dep = 0;
constexpr int no_dep = -1;

class SchedDeps : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"}, 8);
    reload_done = 0;
    deps_global_start();
  }
  void TearDown() override {
    deps_global_end();
    release_dependence_caches();
    sched_insn_table = nullptr;
    insn_uid_bound = 0;
    close_function();
    DriverState::TearDown();
  }
  // The scheduler's records for every insn made so far.
  void make_records() {
    int bound = 0;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) bound = std::max(bound, insn_uid(insn) + 1);
    records.assign(size_t(bound), sched_insn_info{});
    sched_insn_table = records.data();
    insn_uid_bound = bound;
  }
  // Analyses the whole chain as one block; the context stays for checks.
  void analyse() {
    make_records();
    dep_context_init(&context);
    sched_analyze_block(&context, chain_first_insn(), chain_last_insn());
    analysed = true;
  }
  void finish() {
    if (analysed) dep_context_free(&context);
    analysed = false;
  }
  // The kind of the link of insn to earlier, -1 for none; a second link
  // to the same insn fails the test.
  int kind(rtx insn, rtx earlier) {
    int found = no_dep, count = 0;
    for (rtx link = insn_log_links(insn); link; link = note_next(link))
      if (note_datum(link) == earlier) found = note_kind(link), count++;
    EXPECT_LE(count, 1);
    return found;
  }
  int link_count(rtx insn) {
    int n = 0;
    for (rtx link = insn_log_links(insn); link; link = note_next(link)) n++;
    return n;
  }

  dep_context context{};
  bool analysed = false;
  std::vector<sched_insn_info> records;
};

// ---------------------------------------------------------------------
// Memory.

struct mem_case {
  const char *what;
  bool first_is_store;
  rtx (*first)();
  rtx (*second)();
  int expected;  // the second insn's link to the first
};

TEST_F(SchedDeps, MemoryReferencesDependOnlyWhereTheyMayMeet) {
  static const mem_case cases[] = {
      {"store then load, distinct symbols", true, [] { return mem(sym("a")); }, [] { return mem(sym("b")); },
       no_dep},
      {"store then load, same symbol", true, [] { return mem(sym("a")); }, [] { return mem(sym("a")); }, true_dep},
      {"store then load, unknown registers", true, [] { return mem(gen_rtx_REG(SI, 61)); },
       [] { return mem(gen_rtx_REG(SI, 62)); }, true_dep},
      {"two loads", false, [] { return mem(sym("a")); }, [] { return mem(sym("a")); }, no_dep},
      {"two loads, one volatile", false, [] { return volatile_mem(sym("a")); }, [] { return mem(sym("a")); },
       no_dep},
      {"two volatile loads", false, [] { return volatile_mem(sym("a")); }, [] { return volatile_mem(sym("b")); },
       REG_DEP_ANTI},
  };
  for (const mem_case &c : cases) {
    SCOPED_TRACE(c.what);
    rtx first = c.first_is_store ? emit_insn(set(c.first(), r(0))) : emit_insn(set(r(0), c.first()));
    rtx second = emit_insn(set(r(1), c.second()));
    analyse();
    EXPECT_EQ(kind(second, first), c.expected);
    finish();
    remove_insn(second);
    remove_insn(first);
  }
}

TEST_F(SchedDeps, StorePastThePendingBoundFlushesAndBecomesTheOnlyFlushPoint) {
  ASSERT_EQ(param_value(PARAM_MAX_PENDING_LIST_LENGTH), 32);
  std::vector<rtx> stores;
  static char names[34][8];
  for (int i = 0; i < 34; i++) {
    snprintf(names[i], sizeof names[i], "s%d", i);
    stores.push_back(emit_insn(set(mem(sym(names[i])), cint(i))));
  }
  analyse();
  // Distinct symbols: the first 33 are independent of one another.
  for (int i = 1; i < 33; i++) EXPECT_EQ(link_count(stores[i]), 0) << i;
  for (int i = 0; i < 33; i++) EXPECT_EQ(kind(stores[33], stores[i]), REG_DEP_OUTPUT) << i;
  EXPECT_EQ(context.pending_store_insns, nullptr);
  EXPECT_EQ(context.pending_count, 0);
  ASSERT_NE(context.flush_points, nullptr);
  EXPECT_EQ(note_datum(context.flush_points), stores[33]);
  EXPECT_EQ(note_next(context.flush_points), nullptr);
  EXPECT_EQ(context.flush_count, 1);
  finish();
}

// ---------------------------------------------------------------------
// Barriers.

TEST_F(SchedDeps, VolatileAsmOrdersEveryRegisterAndMemoryReference) {
  rtx copy = emit_insn(set(r(0), r(1)));
  rtx store = emit_insn(set(mem(sym("a")), r(2)));
  rtx load = emit_insn(set(r(3), mem(sym("b"))));
  rtx body = gen_rtx(ASM_OPERANDS, VOID, "", "", 0, new_rtvec(0), new_rtvec(0), "t.c", 1);
  set_volatile_flag(body);
  rtx asm_insn = emit_insn(body);
  rtx later_reg = emit_insn(set(r(5), cint(1)));        // a register nothing else touched
  rtx later_use = emit_insn(set(r(6), r(4)));           // a read of one untouched too
  rtx later_load = emit_insn(set(r(7), mem(sym("c"))));  // memory nothing else touched
  analyse();
  EXPECT_NE(kind(asm_insn, copy), no_dep);
  EXPECT_NE(kind(asm_insn, store), no_dep);
  EXPECT_NE(kind(asm_insn, load), no_dep);
  EXPECT_NE(kind(later_reg, asm_insn), no_dep);
  EXPECT_NE(kind(later_use, asm_insn), no_dep);
  EXPECT_NE(kind(later_load, asm_insn), no_dep);
  // Nothing later depends on the insns before the barrier directly.
  EXPECT_EQ(kind(later_reg, copy), no_dep);
  finish();
}

// A barrier leaves its history to the registers nobody refers to after it;
// the next barrier then depends on it at the place where a walk over every
// register in order would meet the first of them, after the links of the
// registers below and before those of the registers above.
TEST_F(SchedDeps, ASecondBarrierTakesItsLinksInTheOrderOfTheRegisters) {
  auto barrier = [] {
    rtx body = gen_rtx(ASM_OPERANDS, VOID, "", "", 0, new_rtvec(0), new_rtvec(0), "t.c", 1);
    set_volatile_flag(body);
    return emit_insn(body);
  };
  rtx first = barrier();
  rtx hard_set = emit_insn(set(gen_rtx_REG(SI, 0), cint(1)));  // register 0, below every untouched one
  rtx pseudo_use = emit_insn(set(r(1), r(0)));                   // registers above them
  rtx second = barrier();
  rtx untouched = emit_insn(set(r(6), r(5)));
  rtx touched = emit_insn(set(r(7), r(1)));
  analyse();
  EXPECT_EQ(kind(hard_set, first), REG_DEP_OUTPUT);
  EXPECT_EQ(kind(pseudo_use, first), true_dep);
  std::vector<std::pair<rtx, int>> links;
  for (rtx link = insn_log_links(second); link; link = note_next(link))
    links.push_back({note_datum(link), note_kind(link)});
  // Newest first: the pseudos' user, the first barrier, register 0's set.
  std::vector<std::pair<rtx, int>> expected = {{pseudo_use, true_dep}, {first, true_dep}, {hard_set, true_dep}};
  EXPECT_EQ(links, expected);
  for (rtx later : {untouched, touched}) {
    EXPECT_EQ(kind(later, second), true_dep);
    EXPECT_EQ(link_count(later), 1);
  }
  finish();
}

// ---------------------------------------------------------------------
// Calls.

TEST_F(SchedDeps, MovesOutOfTheReturnRegisterGlueToTheCallBeforeReload) {
  rtx before = emit_insn(set(r(2), cint(5)));
  rtx value = gen_rtx_REG(SI, 0);
  rtx call = emit_call_insn(set(value, gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, sym("f")), cint(0))));
  rtx move1 = emit_insn(set(r(0), value));
  rtx move2 = emit_insn(set(gen_rtx_REG(SI, 1), r(2)));  // still a hard register
  rtx plain = emit_insn(set(r(1), r(0)));                 // pseudo to pseudo: ends the group
  rtx user = emit_insn(set(r(3), plus(r(1), gen_rtx_REG(SI, 1))));
  analyse();
  EXPECT_FALSE(insn_in_group_p(call));
  EXPECT_TRUE(insn_in_group_p(move1));
  EXPECT_TRUE(insn_in_group_p(move2));
  EXPECT_FALSE(insn_in_group_p(plain));
  EXPECT_FALSE(context.after_call_group);
  EXPECT_TRUE(records[size_t(insn_uid(call))].stays_in_block);
  EXPECT_TRUE(records[size_t(insn_uid(move1))].stays_in_block);
  EXPECT_TRUE(records[size_t(insn_uid(move2))].stays_in_block);
  EXPECT_FALSE(records[size_t(insn_uid(plain))].stays_in_block);
  EXPECT_EQ(group_last_insn(call), move2);
  EXPECT_EQ(group_last_insn(before), before);
  // The group's last insn carries the group's dependences; links to its
  // other members are made to it.
  EXPECT_EQ(kind(move2, move1), no_dep);
  EXPECT_NE(kind(move2, before), no_dep);  // reads r2, from the move before the group
  EXPECT_EQ(kind(plain, move1), no_dep);
  EXPECT_EQ(kind(plain, move2), true_dep);  // reads r0, set in the group
  build_forward_dependences(chain_first_insn(), chain_last_insn());
  // Only the group's last insn has forward links from the group.
  EXPECT_EQ(records[size_t(insn_uid(call))].dependents, nullptr);
  EXPECT_EQ(records[size_t(insn_uid(move1))].dependents, nullptr);
  EXPECT_NE(find_insn_in_list(plain, records[size_t(insn_uid(move2))].dependents), nullptr);
  EXPECT_NE(find_insn_in_list(move2, records[size_t(insn_uid(before))].dependents), nullptr);
  EXPECT_EQ(records[size_t(insn_uid(call))].pending_deps, 0);
  EXPECT_EQ(records[size_t(insn_uid(user))].pending_deps, link_count(user));
  finish();
}

// The pop of the call's arguments between the call and the move out of
// %eax keeps the group open: otherwise the move could drift away from the
// call and keep %eax live across insns that need it, and reload would
// find no register to spill.
TEST_F(SchedDeps, ThePopOfTheArgumentsStaysInTheCallGroup) {
  rtx value = gen_rtx_REG(SI, 0);
  rtx sp = gen_rtx_REG(SI, stack_pointer_regnum);
  rtx call = emit_call_insn(set(value, gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, sym("f")), cint(8))));
  rtx pop = emit_insn(gen_rtx_fmt_E(
      PARALLEL, VOID,
      make_rtvec_va(2, set(sp, plus(sp, cint(8))), gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_REG(CC, 17)))));
  rtx move = emit_insn(set(r(0), value));
  rtx other = emit_insn(set(sp, plus(sp, cint(4))));  // not right after the call: ends the group
  rtx after = emit_insn(set(r(1), r(0)));
  analyse();
  EXPECT_TRUE(insn_in_group_p(pop));
  EXPECT_TRUE(insn_in_group_p(move));
  EXPECT_EQ(group_last_insn(call), move);
  EXPECT_TRUE(records[size_t(insn_uid(pop))].stays_in_block);
  EXPECT_FALSE(insn_in_group_p(other));
  EXPECT_FALSE(insn_in_group_p(after));
  finish();
}

TEST_F(SchedDeps, CallOrdersMemoryAndCallClobberedRegisters) {
  rtx store = emit_insn(set(mem(sym("a")), r(0)));
  rtx set_ax = emit_insn(set(gen_rtx_REG(SI, 0), cint(1)));
  rtx call = emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, sym("f")), cint(0)));
  rtx load = emit_insn(set(r(1), mem(sym("b"))));
  analyse();
  EXPECT_NE(kind(call, store), no_dep);
  EXPECT_EQ(kind(call, set_ax), REG_DEP_OUTPUT);  // the call clobbers %eax
  EXPECT_NE(kind(load, call), no_dep);
  finish();
}

// ---------------------------------------------------------------------
// Links.

TEST_F(SchedDeps, AStrongerKindUpgradesTheLinkWithAndWithoutTheCache) {
  for (bool cached : {false, true}) {
    SCOPED_TRACE(cached ? "cached" : "plain");
    rtx a = emit_insn(set(r(0), cint(1)));
    rtx b = emit_insn(set(r(1), cint(2)));
    make_records();
    if (cached) setup_dependence_caches(2000);
    EXPECT_EQ(dependence_caches_exist(), cached);
    add_dependence(b, a, REG_DEP_OUTPUT);
    add_dependence(b, a, REG_DEP_ANTI);
    EXPECT_EQ(kind(b, a), REG_DEP_ANTI);
    add_dependence(b, a, REG_DEP_OUTPUT);  // weaker: no change
    EXPECT_EQ(kind(b, a), REG_DEP_ANTI);
    add_dependence(b, a, true_dep);
    EXPECT_EQ(kind(b, a), true_dep);
    EXPECT_EQ(link_count(b), 1);
    add_dependence(a, a, true_dep);  // never on itself
    EXPECT_EQ(link_count(a), 0);
    remove_dependence(b, a);
    EXPECT_EQ(link_count(b), 0);
    add_dependence(b, a, REG_DEP_OUTPUT);  // the cache forgot the removed link
    EXPECT_EQ(kind(b, a), REG_DEP_OUTPUT);
    release_dependence_caches();
    remove_insn(b);
    remove_insn(a);
  }
}

TEST_F(SchedDeps, CachesAreMadeOnlyForLongBlocks) {
  setup_dependence_caches(500);
  EXPECT_FALSE(dependence_caches_exist());
  setup_dependence_caches(501);
  EXPECT_TRUE(dependence_caches_exist());
  release_dependence_caches();
  EXPECT_FALSE(dependence_caches_exist());
}

// A block of 100,000 insns mixing register sets and uses, loads and
// stores through a few registers and symbols, volatile references and
// conditional jumps' worth of flushes: the links found with the cache
// equal those of the plain search, insn by insn and kind by kind.
TEST_F(SchedDeps, CachedAnswersEqualPlainAnswersInAHugeBlock) {
  constexpr int n = 100000;
  static const char *const symbols[] = {"p", "q", "t", "u"};
  std::vector<rtx> insns;
  insns.reserve(n);
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  for (int i = 0; i < n; i++) {
    int a = int(next() % 8), b = int(next() % 8);
    rtx where = next() % 2 ? mem(sym(symbols[next() % 4])) : mem(plus(r(b), cint(4 * int(next() % 4))));
    if (next() % 16 == 0) set_volatile_flag(where);
    switch (next() % 5) {
      case 0: insns.push_back(emit_insn(set(r(a), plus(r(b), cint(1))))); break;
      case 1: insns.push_back(emit_insn(set(where, r(a)))); break;
      case 2: insns.push_back(emit_insn(set(r(a), where))); break;
      case 3: insns.push_back(emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, r(a)))); break;
      default: insns.push_back(emit_insn(set(r(a), r(b)))); break;
    }
  }
  auto snapshot = [&] {
    std::vector<std::vector<std::pair<int, int>>> links(insns.size());
    for (size_t i = 0; i < insns.size(); i++) {
      for (rtx link = insn_log_links(insns[i]); link; link = note_next(link))
        links[i].push_back({insn_uid(note_datum(link)), note_kind(link)});
      std::sort(links[i].begin(), links[i].end());
    }
    return links;
  };
  analyse();
  auto plain = snapshot();
  finish();
  setup_dependence_caches(n);
  ASSERT_TRUE(dependence_caches_exist());
  analyse();
  auto cached = snapshot();
  finish();
  size_t total = 0;
  for (size_t i = 0; i < insns.size(); i++) {
    total += plain[i].size();
    ASSERT_EQ(plain[i], cached[i]) << "insn " << i;
  }
  EXPECT_GT(total, size_t(n));  // the block is not trivially independent
}

}  // namespace

// The list scheduler over hand-built blocks with a trivial hook record:
// the tie-breaks of the ready order, unrecognised insns, units of several
// instances, stalls of an all-queued block, the issue rates of the tuned
// processors, the cycle marks after reload, a long block of independent
// insns whose ready list must not be sorted anew each cycle, and the
// records made at their first use.
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/toplev.h"
#include "opt/haifa-sched.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }

// The block being scheduled by the trivial hooks.
std::vector<rtx> block_insns;
int scheduled_count;

void trivial_init_ready_list(ready_vector *ready) {
  for (rtx insn : block_insns)
    if (sched_info(insn).pending_deps == 0) ready_add_insn(ready, insn);
}
int trivial_can_schedule(rtx) {
  scheduled_count++;
  return 1;
}
int trivial_more() { return scheduled_count < int(block_insns.size()); }
int trivial_new_ready(rtx) { return 1; }
int trivial_rank(rtx, rtx) { return 0; }
const char *trivial_print(rtx insn, int) {
  static char text[32];
  std::snprintf(text, sizeof text, "%d", insn_uid(insn));
  return text;
}
int trivial_contributes(rtx, rtx) { return 1; }
void trivial_jump_regs(rtx, bitmap) {}

scheduler_hooks trivial_hooks = {trivial_init_ready_list, trivial_can_schedule, trivial_more, trivial_new_ready,
                                 trivial_rank, trivial_print, trivial_contributes, trivial_jump_regs,
                                 nullptr, nullptr, nullptr, nullptr, 0};

class SchedCore : public OptFunctionTest {
 protected:
  void TearDown() override {
    if (started_) sched_end();
    current_sched_hooks = nullptr;
    ready_sort_always_full = false;
    reload_done = 0;
    sched_verbosity_param = 0;
    block_insns.clear();
    if (dump_) std::fclose(dump_);
    std::free(dump_buffer_);
    close_function();
    DriverState::TearDown();
  }
  void open(std::vector<std::string> words, int pseudos = 8) { open_function(std::move(words), pseudos); }
  // A block of `n` moves of constants into hard registers (valid after
  // reload too) between two notes.
  void build_block(int n) {
    before_ = emit_note(nullptr, NOTE_INSN_DELETED);
    for (int i = 0; i < n; i++) block_insns.push_back(emit_insn(set(gen_rtx_REG(SI, i % 6), cint(i + 1))));
    after_ = emit_note(nullptr, NOTE_INSN_DELETED);
  }
  void start(FILE *dump = nullptr) {
    sched_start(dump);
    started_ = true;
    int order = 1;
    for (rtx insn : block_insns) sched_info(insn).order_number = order++;
    current_sched_hooks = &trivial_hooks;
    trivial_hooks.block_before = before_;
    trivial_hooks.block_after = after_;
    trivial_hooks.flags = queue_must_drain;
    scheduled_count = 0;
  }
  // A dependence of `later` on `earlier` with a fixed cost: the earlier
  // insn's latency and a plain mark (or the free mark for cost 0).
  rtx depend(rtx earlier, rtx later, int kind = 0) {
    rtx link = cached_insn_list_node(later, sched_info(earlier).dependents);
    put_note_kind(link, reg_note_kind(kind));
    sched_info(earlier).dependents = link;
    sched_info(later).pending_deps++;
    return link;
  }
  void latency(rtx insn, int cost) { sched_info(insn).result_cost = int16_t(cost); }
  void schedule(int region_count = -1) {
    for (rtx insn : block_insns) compute_priority(insn);
    schedule_block(0, region_count < 0 ? int(block_insns.size()) : region_count);
  }
  std::vector<int> chain_uids() {
    std::vector<int> uids;
    for (rtx x = insn_next(before_); x && x != after_; x = insn_next(x)) uids.push_back(insn_uid(x));
    return uids;
  }
  FILE *open_dump() {
    dump_ = open_memstream(&dump_buffer_, &dump_size_);
    return dump_;
  }
  std::string dump_text() {
    std::fflush(dump_);
    return std::string(dump_buffer_, dump_size_);
  }

  rtx before_ = nullptr, after_ = nullptr;
  bool started_ = false;
  FILE *dump_ = nullptr;
  char *dump_buffer_ = nullptr;
  size_t dump_size_ = 0;
};

int count_of(const std::string &text, const std::string &what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) n++;
  return n;
}

// Each uid's record is its own and zero at its first use, and stays where
// it is while later uids (more than one chunk of them, in any order) get
// theirs; sched_end gives them all up and the next pass starts from zero.
TEST_F(SchedCore, RecordsAreMadeAtFirstUseAndStayPut) {
  open({"-O2"});
  build_block(9000);
  for (int pass = 0; pass < 2; pass++) {
    SCOPED_TRACE(pass);
    sched_start(nullptr);
    started_ = true;
    std::vector<sched_insn_info *> records;
    for (size_t i = 0; i < block_insns.size(); i++) {
      // From both ends inwards, so that uid order and record order differ.
      rtx insn = block_insns[i % 2 ? block_insns.size() - 1 - i / 2 : i / 2];
      sched_insn_info &info = sched_info(insn);
      EXPECT_EQ(info.priority_value, 0);
      EXPECT_EQ(info.dependents, nullptr);
      info.priority_value = insn_uid(insn);
      records.push_back(&info);
    }
    for (size_t i = 0; i < block_insns.size(); i++) {
      rtx insn = block_insns[i % 2 ? block_insns.size() - 1 - i / 2 : i / 2];
      EXPECT_EQ(&sched_info(insn), records[i]);
      EXPECT_EQ(records[i]->priority_value, insn_uid(insn));
    }
    sched_end();
    started_ = false;
  }
}

// Equal priority, weight and rank: no dependence on the last issued insn
// (or one of cost 1) first, then anti or output, then true; then more
// dependents; then the earlier insn.
TEST_F(SchedCore, ReadyCompareTieBreaks) {
  open({"-O2"});
  build_block(8);
  start();
  reload_done = 1;
  rtx last = block_insns[0];
  last_scheduled = last;
  latency(last, 2);
  rtx none = block_insns[1], anti = block_insns[2], truedep = block_insns[3], output = block_insns[4];
  set_link_cost_is_free(depend(last, anti, REG_DEP_ANTI));
  set_link_cost_is_free(depend(last, truedep, 0));
  set_link_cost_is_free(depend(last, output, REG_DEP_OUTPUT));
  EXPECT_GT(ready_compare(none, anti), 0);
  EXPECT_LT(ready_compare(anti, none), 0);
  EXPECT_GT(ready_compare(anti, truedep), 0);
  EXPECT_GT(ready_compare(output, truedep), 0);
  // A link of cost 1 counts as no link.
  rtx one = block_insns[5];
  rtx link = depend(last, one, 0);
  latency(last, 1);
  set_link_cost_is_plain(link);
  EXPECT_GT(ready_compare(one, anti), 0);
  // Same class: more dependents first, then chain order.
  rtx many = block_insns[6], few = block_insns[7];
  depend(many, few);
  depend(many, few);
  EXPECT_GT(ready_compare(many, none), 0);
  EXPECT_GT(ready_compare(none, few), 0);
  // Priority decides before all of these.
  sched_info(truedep).priority_value = 1;
  EXPECT_GT(ready_compare(truedep, none), 0);
  last_scheduled = nullptr;
}

// An asm statement is not recognised: latency 1, no unit, no hazard even
// when every unit is busy.
TEST_F(SchedCore, AsmHasLatencyOneAndNoUnit) {
  open({"-O2", "-mcpu=athlon"});
  before_ = emit_note(nullptr, NOTE_INSN_DELETED);
  rtx asm_insn = emit_insn(gen_rtx_fmt_s(ASM_INPUT, VOID, "nop"));
  block_insns.push_back(asm_insn);
  after_ = emit_note(nullptr, NOTE_INSN_DELETED);
  start();
  EXPECT_EQ(dependence_cost(asm_insn, nullptr, nullptr), 1);
  EXPECT_EQ(insn_function_unit(asm_insn), -1);
  for (int &t : unit_busy_until) t = 50;
  EXPECT_EQ(unit_hazard(insn_function_unit(asm_insn), asm_insn, 0, 0), 0);
  EXPECT_EQ(insn_self_blockage(asm_insn), 0);
  for (int &t : unit_busy_until) t = 0;
}

// athlon_directdec has three instances and blocks for one cycle: three
// insns issue in one cycle, the fourth waits one cycle.
TEST_F(SchedCore, UnitOfThreeInstances) {
  open({"-O2", "-mcpu=athlon"});
  build_block(4);
  start();
  const int unit = 17;
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(unit_hazard(unit, block_insns[i], 0, 0), 0) << i;
    occupy_units(unit, block_insns[i], 0);
  }
  EXPECT_EQ(unit_last_issued[unit], block_insns[0]);
  EXPECT_EQ(unit_last_issued[unit + 26], block_insns[1]);
  EXPECT_EQ(unit_last_issued[unit + 52], block_insns[2]);
  EXPECT_EQ(unit_hazard(unit, block_insns[3], 0, 0), 1);
  EXPECT_EQ(unit_hazard(unit, block_insns[3], 1, 0), 0);
  // A mask folds the units in turn.
  EXPECT_EQ(unit_hazard(~((1 << unit) | (1 << 5)), block_insns[3], 0, 0), 1);
  for (int &t : unit_busy_until) t = 0;
  for (rtx &x : unit_last_issued) x = nullptr;
}

// A block whose remaining insns all wait in the queue stalls forward to
// the first filled slot: one trace line for the stall.
TEST_F(SchedCore, AllQueuedBlockStallsForward) {
  open({"-O2", "-mcpu=i386", "-fsched-verbose=2"});
  build_block(3);
  rtx a = block_insns[0], b = block_insns[1], c = block_insns[2];
  start(open_dump());
  latency(a, 5);
  latency(b, 1);
  latency(c, 1);
  set_link_cost_is_plain(depend(a, c));
  schedule();
  std::string text = dump_text();
  EXPECT_EQ(count_of(text, "stalls\n"), 1) << text;
  EXPECT_NE(text.find("moving to ready with 3 stalls\n"), std::string::npos) << text;
  EXPECT_NE(text.find(";;   total time = 5\n"), std::string::npos) << text;
  EXPECT_EQ(chain_uids(), (std::vector<int>{insn_uid(a), insn_uid(b), insn_uid(c)}));
  EXPECT_EQ(trivial_hooks.new_first, a);
  EXPECT_EQ(trivial_hooks.new_last, c);
}

// A verbosity above 9 sends the trace to the error stream even with a
// dump file; a dump file alone means verbosity 1.
TEST_F(SchedCore, TraceStream) {
  open({"-O2"});
  FILE *dump = open_dump();
  const struct {
    int param;
    int verbosity;
    bool to_dump;
  } rows[] = {{0, 1, true}, {9, 9, true}, {10, 10, false}};
  for (const auto &row : rows) {
    sched_verbosity_param = row.param;
    sched_start(dump);
    EXPECT_EQ(sched_verbosity, row.verbosity) << row.param;
    EXPECT_EQ(sched_dump_stream, row.to_dump ? dump : stderr) << row.param;
    sched_end();
  }
}

// One processor per test: the driver's options are read once per test.
class SchedCoreCpu : public SchedCore, public ::testing::WithParamInterface<const char *> {
 protected:
  void open_cpu() { open({"-O2", std::string("-mcpu=") + GetParam()}); }
  std::string cpu() const { return GetParam(); }
};

// The issue rate comes from the tuned processor through the target hook.
using SchedCoreIssueRate = SchedCoreCpu;
TEST_P(SchedCoreIssueRate, FromTargetHook) {
  open_cpu();
  const int expected = cpu() == "i386" || cpu() == "i486" ? 1 : cpu() == "pentium" || cpu() == "k6" ? 2 : 3;
  sched_start(nullptr);
  EXPECT_EQ(sched_issue_rate, expected);
  sched_end();
}
INSTANTIATE_TEST_SUITE_P(Processors, SchedCoreIssueRate,
                         ::testing::Values("i386", "i486", "pentium", "k6", "pentiumpro", "athlon", "pentium4"));

// After reload with more than one issue slot, an insn with dependents is
// marked TImode when it starts a new cycle and VOIDmode otherwise; one
// without dependents keeps its mode; with one slot nothing changes.
using SchedCoreCycleMarks = SchedCoreCpu;
TEST_P(SchedCoreCycleMarks, AfterReload) {
  const bool multi = cpu() != "i386";
  open_cpu();
  build_block(3);
  rtx a = block_insns[0], b = block_insns[1], c = block_insns[2];
  start();
  reload_done = 1;
  for (rtx x : block_insns) latency(x, 1);
  set_link_cost_is_plain(depend(a, b));
  set_link_cost_is_plain(depend(b, c));
  schedule();
  // a issues at clock 0, the last issue clock's start; b at 1 and c at
  // 2, but c has no dependents.
  EXPECT_EQ(mode_of(a), VOID);
  EXPECT_EQ(mode_of(b), multi ? TI : VOID);
  EXPECT_EQ(mode_of(c), VOID);
}
INSTANTIATE_TEST_SUITE_P(Processors, SchedCoreCycleMarks, ::testing::Values("pentiumpro", "i386"));

// The ready list of a block with random dependences is ordered as a full
// sort each cycle would order it, for the processors whose reorder hooks
// permute the list and for those whose hooks leave it alone.
using SchedCoreSortedList = SchedCoreCpu;
TEST_P(SchedCoreSortedList, MatchesFullSorts) {
  open_cpu();
  build_block(300);
  start();
  for (int round = 0; round < 3; round++) {
    std::mt19937 random(7 + round);
    for (rtx x : block_insns) {
      sched_info(x).dependents = nullptr;
      sched_info(x).pending_deps = 0;
      sched_info(x).priority_valid = 0;
      sched_info(x).pressure_weight = int16_t(random() % 3 - 1);
    }
    for (size_t j = 1; j < block_insns.size(); j++)
      for (int k = 0; k < 2; k++) {
        size_t i = random() % j;
        int kind = random() % 3 == 0 ? REG_DEP_ANTI : 0;
        rtx link = depend(block_insns[i], block_insns[j], kind);
        if (random() % 4 == 0) set_link_cost_is_free(link);
      }
    for (rtx x : block_insns) latency(x, 1 + random() % 4);
    std::vector<rtx> order(block_insns);
    std::vector<sched_insn_info> saved;
    for (rtx x : block_insns) saved.push_back(sched_info(x));
    std::vector<std::vector<int>> results;
    for (bool full : {false, true}) {
      // The chain and the records as they were.
      rtx prev = before_;
      for (rtx x : order) {
        insn_next(prev) = x;
        insn_prev(x) = prev;
        prev = x;
      }
      insn_next(prev) = after_;
      insn_prev(after_) = prev;
      for (size_t i = 0; i < order.size(); i++) sched_info(order[i]) = saved[i];
      ready_sort_always_full = full;
      scheduled_count = 0;
      schedule();
      results.push_back(chain_uids());
    }
    EXPECT_EQ(results[0], results[1]) << "round " << round;
    EXPECT_EQ(results[0].size(), order.size());
  }
}
INSTANTIATE_TEST_SUITE_P(Processors, SchedCoreSortedList, ::testing::Values("pentiumpro", "pentium", "athlon", "i386"));

// 20,000 independent insns in one block: the order is the chain order,
// and since only the insns that arrive or change class are merged into
// the sorted list, the block takes a fraction of a second (sorting the
// whole list every cycle took 19 s for one issue slot).  The processors
// here have reorder hooks that leave the list alone; that of the Pentium
// scans the whole list twice a cycle for a partner, which stays fast only
// while each insn's attributes are computed once per block (25 s when
// they were computed at every look; the bound is generous for the
// sanitizer build).  The Pentium Pro's decoder scan is as cached, but
// there the insns queued for a busy unit and merged back each cycle keep
// the block at several seconds, so it is left out.  The Pentium's scan
// stays quadratic in the ready list, so its block is 8,000 insns: under
// the sanitizers on a loaded machine 20,000 came near the bound.
using SchedCoreLongBlock = SchedCoreCpu;
TEST_P(SchedCoreLongBlock, IndependentInsns) {
  open_cpu();
  build_block(std::string(GetParam()) == "pentium" ? 8000 : 20000);
  start();
  reload_done = 1;
  std::vector<int> expected;
  for (rtx x : block_insns) expected.push_back(insn_uid(x));
  std::clock_t t0 = std::clock();
  schedule();
  double seconds = double(std::clock() - t0) / CLOCKS_PER_SEC;
  EXPECT_EQ(chain_uids(), expected);
  // Processor time, which other work on the machine does not inflate;
  // generous for the sanitizer build: a full sort every cycle takes far
  // longer.
  EXPECT_LT(seconds, 20.0);
}
INSTANTIATE_TEST_SUITE_P(Processors, SchedCoreLongBlock, ::testing::Values("i386", "athlon", "pentium"));

}  // namespace

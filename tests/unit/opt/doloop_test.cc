// Decrement-and-branch loops and the preconditioning test over hand-built
// loops: an insn before the loop that gives the counter its start, the
// begin note, a label, the body, a closing conditional jump back to the
// label and the end note, with the counter's biv class filled in as giv
// finding leaves it and the iteration data from loop_iterations.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "opt/loop.h"
#include "regalloc/regclass.h"
#include "rtl/cfgloop.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx plus(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, SI, a, b); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx use(rtx x) { return gen_rtx_fmt_e(USE, VOID, x); }

// The loop branch's pattern: jump to label while (code (plus? reg) limit),
// and the update of reg.
rtx branch_pattern(rtx_code code, rtx reg, int32_t limit, rtx label, bool through_plus = false) {
  rtx tested = through_plus ? plus(reg, const_int_m1) : reg;
  rtx cond = gen_rtx_fmt_ee(code, VOID, tested, cint(limit));
  rtx ref = gen_rtx_fmt_u00(LABEL_REF, VOID, label);
  rtvec v = new_rtvec(2);
  rtvec_elt(v, 0) = set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, ref, pc_expr));
  rtvec_elt(v, 1) = set(reg, plus(reg, const_int_m1));
  return gen_rtx_fmt_E(PARALLEL, VOID, v);
}

class Doloop : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2", "-mcpu=k6"}, 12);
  }
  void TearDown() override {
    finish();
    close_function();
    DriverState::TearDown();
  }
  void reopen() {
    finish();
    close_function();
    fresh();
    open_function({"-O2", "-mcpu=k6"}, 12);
  }
  // A counting loop on r(0): r(0) = initial before the loop (r(3) when
  // initial is null), then step by step while (code r(0) bound); the
  // bound r(2) when bound_reg.  With while_loop the loop has a virtual top
  // (its exit test was copied in front of it).
  void counting_loop(rtx_code code, rtx initial, int32_t step, rtx bound, bool while_loop = true) {
    rtx start_value = initial ? initial : r(3);
    first_set = emit_insn(set(r(0), start_value));
    the_loop = cfg_loop{};
    the_loop.info = &info;
    the_loop.inner_loop_count = 1;
    the_loop.start = emit_note(nullptr, NOTE_INSN_LOOP_BEG);
    if (while_loop) the_loop.vtop = emit_note(nullptr, NOTE_INSN_LOOP_VTOP);
    label = emit_label(new_code_label());
    emit_insn(use(r(1)));
    rtx update = emit_insn(set(r(0), plus(r(0), cint(step))));
    rtx ref = gen_rtx_fmt_u00(LABEL_REF, VOID, label);
    rtx cond = gen_rtx_fmt_ee(code, VOID, r(0), bound);
    jump = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, ref, pc_expr)));
    jump_label(jump) = label;
    label_uses(label)++;
    the_loop.end = emit_note(nullptr, NOTE_INSN_LOOP_END);
    the_loop.scan_start = label;
    number();
    biv(r(0), update, cint(step), start_value);
    loop_iterations(&the_loop);
  }
  void number() {
    the_loop.sink = insn_next(the_loop.end) ? insn_next(the_loop.end) : emit_note(nullptr, NOTE_INSN_DELETED);
    luids.assign(size_t(insn_uid_limit()) + 1, 0);
    int luid = 0;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) luids[size_t(insn_uid(insn))] = ++luid;
    uid_to_luid = luids.data();
    luid_map_size = insn_uid_limit();
    last_luid = luid + 1;
    regs_before_loop = regs_scanned_limit = register_count_now();
    reg_scan_insns(chain_first_insn(), register_count_now(), 0);
    iv.assign(size_t(regs_before_loop), reg_iv_entry{});
    info.iv_table.entries = iv.data();
    info.iv_table.count = regs_before_loop;
    // Every register is invariant unless a test says otherwise.
    regs.assign(size_t(regs_before_loop), loop_register_entry{});
    info.reg_table.entries = regs.data();
    info.reg_table.count = info.reg_table.capacity = regs_before_loop;
  }
  void biv(rtx reg, rtx insn, rtx step, rtx initial) {
    updates.push_back(new induction_record{});
    induction_record *u = updates.back();
    u->insn = insn;
    u->src_reg = u->dest_reg = reg;
    u->mode = mode_of(reg);
    u->mult_val = const_int_1;
    u->add_val = step;
    u->always_computable = u->always_executed = 1;
    classes.push_back(new biv_class_record{});
    biv_class_record *bl = classes.back();
    bl->regno = reg_number(reg);
    bl->biv_count = 1;
    bl->increments = u;
    bl->initial_value = initial;
    bl->next = info.iv_table.class_list;
    info.iv_table.class_list = bl;
    iv[size_t(reg_number(reg))] = reg_iv_entry{IV_BASIC, bl};
    regs[size_t(reg_number(reg))].set_in_loop = 1;
  }
  void finish() {
    for (auto *u : updates) delete u;
    for (auto *c : classes) delete c;
    updates.clear();
    classes.clear();
    info = loop_info_record{};
    uid_to_luid = nullptr;
    luid_map_size = 0;
    loop_dump_file = nullptr;
  }
  // Runs f with the loop dump going to a string, returned.
  template <typename F>
  std::string dumped(F f) {
    char *buffer = nullptr;
    size_t size = 0;
    loop_dump_file = open_memstream(&buffer, &size);
    f();
    std::fclose(loop_dump_file);
    loop_dump_file = nullptr;
    std::string text = buffer ? buffer : "";
    std::free(buffer);
    return text;
  }
  std::string try_loop(int *result = nullptr) {
    int converted = 0;
    std::string text = dumped([&] { converted = doloop_try_loop(&the_loop); });
    if (result) *result = converted;
    return text;
  }
  // The insns in front of the loop's begin note, from the counter's start.
  std::vector<rtx> preheader() {
    std::vector<rtx> insns;
    for (rtx p = insn_next(first_set); p && p != the_loop.start; p = insn_next(p))
      if (insn_p(p)) insns.push_back(p);
    return insns;
  }
  // Whether any insn of the list computes an rtx of the code (with the
  // given constant second operand when c is not null).
  static bool computes(const std::vector<rtx> &insns, rtx_code code, rtx c = nullptr) {
    for (rtx insn : insns) {
      rtx pattern = insn_pattern(insn);
      if (code_of(pattern) == PARALLEL) pattern = rtvec_elt(rtx_vec(pattern, 0), 0);
      if (code_of(pattern) != SET) continue;
      rtx src = set_src(pattern);
      if (code_of(src) == code && (!c || rtx_equal_p(rtx_op(src, 1), c))) return true;
    }
    return false;
  }
  rtx new_jump() { return prev_nonnote_insn(the_loop.end); }

  cfg_loop the_loop{};
  loop_info_record info{};
  rtx label = nullptr;
  rtx jump = nullptr;
  rtx first_set = nullptr;
  std::vector<int> luids;
  std::vector<reg_iv_entry> iv;
  std::vector<loop_register_entry> regs;
  std::vector<induction_record *> updates;
  std::vector<biv_class_record *> classes;
};

// The preconditioning test's failures come in a fixed order; each case
// breaks one more datum than the one after it passes.
TEST_F(Doloop, PreconditioningFailuresInOrder) {
  rtx sf = gen_reg_rtx(SF);
  counting_loop(LT, nullptr, 1, r(2));
  ASSERT_EQ(info.iteration_count, 0u);
  rtx late = gen_reg_rtx(SI);  // made after the loop optimiser's scan
  struct {
    const char *name;
    void (*spoil)(loop_info_record &, rtx sf, rtx late, rtx r2);
    const char *text;
  } cases[] = {
      {"register", [](loop_info_record &i, rtx, rtx, rtx) { i.iter_register = nullptr; },
       "Could not find iteration variable."},
      {"initial", [](loop_info_record &i, rtx, rtx, rtx) { i.iter_initial_value = nullptr; },
       "Could not find initial value."},
      {"step", [](loop_info_record &i, rtx, rtx, rtx) { i.iter_step = nullptr; },
       "Could not find increment value."},
      {"step in a register", [](loop_info_record &i, rtx, rtx, rtx r2) { i.iter_step = r2; },
       "Increment not a constant."},
      {"step 3", [](loop_info_record &i, rtx, rtx, rtx) { i.iter_step = cint(-3); },
       "Increment not a constant power of 2."},
      {"step 0", [](loop_info_record &i, rtx, rtx, rtx) { i.iter_step = const_int_0; },
       "Increment not a constant power of 2."},
      {"no final value", [](loop_info_record &i, rtx, rtx, rtx) { i.iter_final_value = nullptr; },
       "EQ comparison loop."},
      {"final made in the pass", [](loop_info_record &i, rtx, rtx late, rtx) { i.iter_final_value = late; },
       "Final value not invariant."},
      {"final plus made in the pass",
       [](loop_info_record &i, rtx, rtx late, rtx) { i.iter_final_value = plus(late, const_int_1); },
       "Final value not invariant."},
      {"final float", [](loop_info_record &i, rtx sf, rtx, rtx) { i.iter_final_value = sf; },
       "Floating point final or initial value."},
      {"initial float", [](loop_info_record &i, rtx sf, rtx, rtx) { i.iter_initial_value = sf; },
       "Floating point final or initial value."},
  };
  loop_info_record saved = info;
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    info = saved;
    c.spoil(info, sf, late, r(2));
    rtx a, b, f;
    machine_mode m;
    int ok = 1;
    std::string text = dumped([&] { ok = precondition_loop_p(&the_loop, &a, &b, &f, &m); });
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(text, std::string("Preconditioning: ") + c.text + "\n");
  }
  // A final value that the loop sets is not invariant either.
  info = saved;
  regs[size_t(reg_number(r(2)))].set_in_loop = 1;
  rtx a, b, f;
  machine_mode m;
  EXPECT_EQ(dumped([&] { precondition_loop_p(&the_loop, &a, &b, &f, &m); }),
            "Preconditioning: Final value not invariant.\n");
  regs[size_t(reg_number(r(2)))].set_in_loop = 0;
  EXPECT_EQ(dumped([&] { EXPECT_EQ(precondition_loop_p(&the_loop, &a, &b, &f, &m), 1); }),
            "Preconditioning: Successful.\n");
  EXPECT_EQ(a, r(3));
  EXPECT_EQ(int_value(b), 1);
  EXPECT_EQ(f, r(2));
  EXPECT_EQ(m, SI);
}

// A counter whose first use is inside the loop has no value before it.
TEST_F(Doloop, PreconditioningWantsTheCounterLiveBeforeTheLoop) {
  the_loop = cfg_loop{};
  the_loop.info = &info;
  the_loop.start = emit_note(nullptr, NOTE_INSN_LOOP_BEG);
  label = emit_label(new_code_label());
  emit_insn(set(r(0), plus(r(0), const_int_1)));
  the_loop.end = emit_note(nullptr, NOTE_INSN_LOOP_END);
  number();
  info.iter_register = r(0);
  info.iter_initial_value = r(3);
  info.iter_step = const_int_1;
  info.iter_final_value = r(2);
  rtx a, b, f;
  machine_mode m;
  EXPECT_EQ(dumped([&] { EXPECT_EQ(precondition_loop_p(&the_loop, &a, &b, &f, &m), 0); }),
            "Preconditioning: Iteration var not live before loop start.\n");
}

// A known count describes itself, counting up from 0 or down to 0; the
// mode of a computed count follows the wider bound, word mode for two
// constants.
TEST_F(Doloop, PreconditionedValuesAndModes) {
  rtx a, b, f;
  machine_mode m;
  rtx hi = gen_reg_rtx(HI), qi = gen_reg_rtx(QI);
  counting_loop(LT, const_int_0, 2, cint(10));
  ASSERT_EQ(info.iteration_count, 5u);
  EXPECT_EQ(dumped([&] { EXPECT_EQ(precondition_loop_p(&the_loop, &a, &b, &f, &m), 1); }),
            "Preconditioning: Success, number of iterations known, 5.\n");
  EXPECT_EQ(int_value(a), 0);
  EXPECT_EQ(int_value(b), 1);
  EXPECT_EQ(int_value(f), 5);
  EXPECT_EQ(m, word_mode);
  info.iter_step = cint(-2);
  precondition_loop_p(&the_loop, &a, &b, &f, &m);
  EXPECT_EQ(int_value(a), 5);
  EXPECT_EQ(int_value(b), -1);
  EXPECT_EQ(int_value(f), 0);

  info.iteration_count = 0;
  info.iter_step = const_int_1;
  struct {
    rtx initial, final;
    machine_mode expected;
  } modes[] = {{cint(1), cint(9), word_mode}, {hi, cint(9), HI}, {qi, hi, HI}, {hi, qi, HI}, {cint(0), qi, QI}};
  for (auto &c : modes) {
    info.iter_initial_value = c.initial;
    info.iter_final_value = c.final;
    EXPECT_EQ(precondition_loop_p(&the_loop, &a, &b, &f, &m), 1);
    EXPECT_EQ(m, c.expected);
  }
}

// The bound of an unknown count: the distance the comparison allows,
// over the step; bounds not known are the mode's extremes, and a falling
// counter runs from its final value up to its initial one.
TEST_F(Doloop, IterationBounds) {
  struct {
    const char *name;
    rtx_code code;
    int32_t step;
    bool initial_known, final_known;
    int32_t initial, final;
    machine_mode mode;
    int nonneg;
    uint32_t expected;
  } cases[] = {
      {"ne known", NE, 1, true, true, 3, 10, SI, 0, 7},
      {"ne unknown", NE, 1, false, true, 0, 10, SI, 0, 0xffffffffu},
      {"ne down", NE, -1, true, true, 3, 10, SI, 0, uint32_t(3 - 10)},
      {"lt to unknown", LT, 1, true, false, 0, 0, SI, 0, 0x7fffffffu},
      {"lt from unknown by 4", LT, 4, false, true, 0, 100, SI, 0, (100u + 0x80000000u) / 4},
      {"lt unknown, nonneg", LT, 1, false, false, 0, 0, SI, 1, 0x7fffffffu},
      {"ltu unknown, nonneg", LTU, 1, true, false, 0, 0, SI, 1, 0x7fffffffu},
      {"ltu unknown HI", LTU, 2, true, false, 0, 0, HI, 0, 0x7fffu},
      {"le known", LE, 2, true, true, 0, 11, SI, 0, 5},
      {"gt down known", GT, -1, true, true, 10, 2, SI, 0, 8},
      {"geu down to a known bound", GEU, -4, false, true, 0, 40, SI, 0, (0xffffffffu - 40) / 4},
      {"gt rising", GT, 1, true, true, 0, 10, SI, 0, 0},
      {"ge rising", GE, 1, true, true, 0, 10, SI, 0, 0},
      {"eq", EQ, 1, true, true, 0, 10, SI, 0, 0},
      {"step 0", LT, 0, true, true, 0, 10, SI, 0, 0},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    loop_info_record i{};
    i.iter_step = cint(c.step);
    i.iter_compare_code = c.code;
    i.iter_initial_equiv = c.initial_known ? cint(c.initial) : r(4);
    i.iter_final_equiv = c.final_known ? cint(c.final) : r(5);
    EXPECT_EQ(doloop_iteration_bound(&i, c.mode, c.nonneg), c.expected);
  }
}

// The patterns the conversion accepts: NE or GE against a constant, on the
// count register itself or a sum starting with it.
TEST_F(Doloop, PatternConditions) {
  rtx l = new_code_label();
  EXPECT_NE(doloop_pattern_condition(branch_pattern(NE, r(0), 1, l)), nullptr);
  EXPECT_NE(doloop_pattern_condition(branch_pattern(GE, r(0), 0, l, true)), nullptr);
  EXPECT_EQ(doloop_pattern_condition(branch_pattern(LT, r(0), 0, l)), nullptr);
  EXPECT_EQ(doloop_pattern_condition(nullptr), nullptr);
  EXPECT_EQ(doloop_pattern_condition(set(pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, l))), nullptr);
  rtx other = branch_pattern(NE, r(0), 1, l);
  set_dest(rtvec_elt(rtx_vec(other, 0), 1)) = r(1);
  EXPECT_EQ(doloop_pattern_condition(other), nullptr) << "tests another register than it counts";
  rtx nonconst = branch_pattern(NE, r(0), 1, l);
  rtx cond = rtx_op(set_src(rtvec_elt(rtx_vec(nonconst, 0), 0)), 0);
  rtx_op(cond, 1) = r(1);
  EXPECT_EQ(doloop_pattern_condition(nonconst), nullptr);
}

// The refusals of the suitability test, in their order.
TEST_F(Doloop, Refusals) {
  struct {
    const char *name;
    void (*spoil)(cfg_loop &, loop_info_record &, rtx r2);
    const char *text;
  } cases[] = {
      {"complete unrolling", [](cfg_loop &, loop_info_record &i, rtx) { i.iteration_count = i.unroll_factor = 4; },
       "Loop completely unrolled."},
      {"exits", [](cfg_loop &, loop_info_record &i, rtx) { i.several_exit_targets = 1; },
       "Loop has multiple exit targets."},
      {"exit count", [](cfg_loop &l, loop_info_record &, rtx) { l.exit_count = 1; },
       "Loop has multiple exit targets."},
      {"computed jump", [](cfg_loop &, loop_info_record &i, rtx) { i.function_has_computed_jump = 1; },
       "Indirect jump in function."},
      {"call", [](cfg_loop &, loop_info_record &i, rtx) { i.call_present = 1; }, "Function call in loop."},
      {"table jump", [](cfg_loop &, loop_info_record &i, rtx) { i.tablejump_present = 1; },
       "Computed branch in the loop."},
      {"no step", [](cfg_loop &, loop_info_record &i, rtx) { i.iter_step = nullptr; },
       "Could not determine iteration info."},
      {"step in a register", [](cfg_loop &, loop_info_record &i, rtx r2) { i.iter_step = r2; },
       "Increment not an integer constant."},
      {"ne by 2", [](cfg_loop &, loop_info_record &i, rtx) { i.iter_compare_code = NE, i.iter_step = cint(2); },
       "NE loop with non-unity increment."},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    reopen();
    counting_loop(LT, nullptr, 1, r(2));
    c.spoil(the_loop, info, r(2));
    int result = 1;
    EXPECT_EQ(dumped([&] { result = doloop_loop_suitable(&the_loop, jump); }),
              std::string("Doloop: ") + c.text + "\n");
    EXPECT_EQ(result, 0);
  }
  reopen();
  counting_loop(LT, nullptr, 1, r(2));
  EXPECT_EQ(dumped([&] { EXPECT_EQ(doloop_loop_suitable(&the_loop, insn_prev(jump)), 0); }),
            "Doloop: Invalid jump at loop end.\n");
  // A loop entered at its exit test is suitable: its count allows for
  // the first test (the biv skips its first update).
  the_loop.top = the_loop.scan_start;
  EXPECT_EQ(dumped([&] { EXPECT_EQ(doloop_loop_suitable(&the_loop, jump), 1); }), "");
}

// A closing jump back into the middle of the body: the new branch goes
// where the old one went, not to the top.
TEST_F(Doloop, BranchBackIntoTheBody) {
  counting_loop(LT, const_int_0, 1, cint(10));
  rtx inner = emit_label_before(new_code_label(), insn_prev(jump));
  label_uses(label)--;
  jump_label(jump) = inner;
  label_ref_label(rtx_op(set_src(insn_pattern(jump)), 1)) = inner;
  label_uses(inner)++;
  rtx update = insn_next(inner);
  int converted = 0;
  std::string text = try_loop(&converted);
  EXPECT_EQ(converted, 1) << text;
  rtx top = jump_label(new_jump());
  ASSERT_NE(top, nullptr);
  rtx after = insn_next(top);
  while (after && code_of(after) == CODE_LABEL) after = insn_next(after);
  EXPECT_EQ(after, update) << "the use at the top runs once";
}

// A known count of 3 goes into the count register as it is (this target
// tests against 1); 2 is too few, and so is 12 unrolled 6 times, while 12
// unrolled 4 times runs the body 3 times.
TEST_F(Doloop, KnownCounts) {
  struct {
    int32_t bound;
    uint32_t factor;
    const char *text;
    int32_t loaded;  // 0: not converted
  } cases[] = {
      {3, 1, "Doloop: Inserting doloop pattern (3 iterations).", 3},
      {2, 1, "Doloop: Too few iterations (2) to be profitable.\n", 0},
      {12, 6, "Doloop: Too few iterations (2) to be profitable.\n", 0},
      {12, 4, "Doloop: Inserting doloop pattern (3 iterations).", 3},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.bound * 100 + int(c.factor));
    reopen();
    counting_loop(LT, const_int_0, 1, cint(c.bound));
    ASSERT_EQ(info.iteration_count, uint32_t(c.bound));
    info.unroll_factor = c.factor;
    int converted = 0;
    std::string text = try_loop(&converted);
    EXPECT_EQ(text, std::string("Doloop: Processing loop 0, enclosed levels 1.\n"
                                "Preconditioning: Success, number of iterations known, ") +
                        std::to_string(c.bound) + ".\n" + c.text);
    EXPECT_EQ(converted, c.loaded != 0);
    if (!c.loaded) {
      EXPECT_EQ(new_jump(), jump);
      continue;
    }
    std::vector<rtx> before = preheader();
    ASSERT_EQ(before.size(), 1u);
    rtx load = insn_pattern(before[0]);
    EXPECT_EQ(int_value(set_src(load)), c.loaded);
    rtx branch = new_jump();
    EXPECT_NE(branch, jump);
    ASSERT_EQ(code_of(branch), JUMP_INSN);
    rtx cond = doloop_pattern_condition(insn_pattern(branch));
    ASSERT_NE(cond, nullptr);
    EXPECT_EQ(rtx_op(cond, 0), set_dest(load)) << "the branch counts the loaded register";
    // The new label sits right after the begin note and is the target.
    rtx top = jump_label(branch);
    EXPECT_EQ(insn_next(the_loop.start), top);
    EXPECT_EQ(label_uses(top), 1);
  }
}

// An LTU loop stepping by 2 may never end: that is noted and not held
// against it, whether or not the loop touches volatile memory.
TEST_F(Doloop, PossiblyEndlessLoops) {
  for (int volatile_present : {0, 1}) {
    SCOPED_TRACE(volatile_present);
    reopen();
    counting_loop(LTU, nullptr, 2, r(2));
    info.volatile_present = volatile_present;
    int converted = 0;
    std::string text = try_loop(&converted);
    EXPECT_NE(text.find("Doloop: Possible infinite iteration case ignored.\n"), std::string::npos) << text;
    EXPECT_EQ(converted, 1) << text;
  }
}

// A loop holding another one is declined by this target.
TEST_F(Doloop, EnclosingLoopsAreDeclined) {
  counting_loop(LT, const_int_0, 1, cint(10));
  the_loop.inner_loop_count = 2;
  int converted = 1;
  std::string text = try_loop(&converted);
  EXPECT_EQ(converted, 0);
  EXPECT_NE(text.find("Doloop: Target unwilling to use doloop pattern!\n"), std::string::npos) << text;
}

// Unknown counts, computed before the loop from diff = bound - start:
// step 4 gives (diff >> 2) + 1 when diff & 3 is not 0 (an EQ test);
// step 1 unrolled twice gives diff >> 1 with no test of the remainder
// (the rewrite itself: the driver does not count unrolled loops at run
// time).
TEST_F(Doloop, RuntimeCounts) {
  counting_loop(LT, nullptr, 4, r(2));
  int converted = 0;
  EXPECT_EQ(try_loop(&converted),
            "Doloop: Processing loop 0, enclosed levels 1.\n"
            "Preconditioning: Successful.\n"
            "Doloop: Inserting doloop pattern (runtime iterations).");
  EXPECT_EQ(converted, 1);
  std::vector<rtx> before = preheader();
  EXPECT_TRUE(computes(before, MINUS));
  EXPECT_TRUE(computes(before, LSHIFTRT, cint(2)));
  EXPECT_TRUE(computes(before, AND, cint(3)));
  bool eq_test = false;
  for (rtx p : before)
    if (code_of(p) == JUMP_INSN) eq_test = code_of(rtx_op(set_src(insn_pattern(p)), 0)) == EQ;
  EXPECT_TRUE(eq_test);

  reopen();
  counting_loop(LT, nullptr, 1, r(2));
  info.unroll_factor = 2;
  rtx counter = gen_reg_rtx(SI);
  rtx start_label = new_code_label();
  rtx pattern = branch_pattern(NE, counter, 1, start_label);
  dumped([&] {
    EXPECT_EQ(doloop_modify_runtime(&the_loop, cint(100), pattern, start_label, SI,
                                    doloop_pattern_condition(pattern)),
              1);
  });
  before = preheader();
  EXPECT_TRUE(computes(before, LSHIFTRT, cint(1)));
  EXPECT_FALSE(computes(before, AND));
  for (rtx p : before) EXPECT_NE(code_of(p), JUMP_INSN);
}

// An unrolled loop runs its body count / factor times: the unroller's
// preconditioning has run the passes that do not fill a whole body, for a
// known count and for one computed at run time.
TEST_F(Doloop, UnrolledCounts) {
  struct {
    int32_t bound;  // 0: in a register
    uint32_t factor;
    const char *text;
  } cases[] = {{0, 2, "Doloop: Inserting doloop pattern (runtime iterations)."},
               {30, 4, "Doloop: Inserting doloop pattern (7 iterations)."}};
  for (auto &c : cases) {
    SCOPED_TRACE(c.bound);
    reopen();
    counting_loop(LT, const_int_0, 1, c.bound ? cint(c.bound) : r(2));
    info.unroll_factor = c.factor;
    int converted = 0;
    std::string text = try_loop(&converted);
    EXPECT_EQ(converted, 1);
    EXPECT_NE(text.find(c.text), std::string::npos) << text;
    EXPECT_NE(new_jump(), jump);
  }
}

// A jump out of the body that the survey did not count (as an unrolled
// copy's exit test) refuses the loop; one back to the top does not.
TEST_F(Doloop, ExitsAreLookedForInTheBody) {
  counting_loop(LT, nullptr, 1, r(2));
  rtx out = new_code_label();
  rtx ref = gen_rtx_fmt_u00(LABEL_REF, VOID, out);
  rtx cond = gen_rtx_fmt_ee(EQ, VOID, r(1), const_int_0);
  rtx exit = emit_jump_insn_before(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, ref, pc_expr)), jump);
  jump_label(exit) = out;
  emit_label_after(out, the_loop.end);
  EXPECT_EQ(dumped([&] { EXPECT_EQ(doloop_loop_suitable(&the_loop, jump), 0); }),
            "Doloop: Loop has multiple exit targets.\n");
  // A jump within the loop is no exit, nor is one back to the top.
  rtx mid = emit_label_before(new_code_label(), exit);
  label_ref_label(ref) = mid;
  jump_label(exit) = mid;
  EXPECT_EQ(dumped([&] { EXPECT_EQ(doloop_loop_suitable(&the_loop, jump), 1); }), "");
  label_ref_label(ref) = label;
  jump_label(exit) = label;
  EXPECT_EQ(dumped([&] { EXPECT_EQ(doloop_loop_suitable(&the_loop, jump), 1); }), "");
}

// A do-while loop whose test fails on entry still runs once: the count
// becomes 1.  Where that test cannot be judged from the start alone
// (unsigned) the loop is refused; an NE loop needs no test.
TEST_F(Doloop, DoWhileLoops) {
  counting_loop(LT, nullptr, 1, r(2), false);
  int converted = 0;
  std::string text = try_loop(&converted);
  EXPECT_NE(text.find("Doloop: Do-while loop.\n"), std::string::npos) << text;
  EXPECT_EQ(converted, 1);
  std::vector<rtx> before = preheader();
  bool one = false, test = false;
  for (rtx p : before) {
    if (code_of(p) == JUMP_INSN) test = true;
    rtx s = insn_pattern(p);
    if (test && code_of(s) == SET && set_src(s) == const_int_1) one = true;
  }
  EXPECT_TRUE(test);
  EXPECT_TRUE(one);

  struct {
    rtx_code code;
    uint32_t factor;
    bool converts;
  } cases[] = {{LTU, 1, false}, {NE, 1, true}};
  for (auto &c : cases) {
    SCOPED_TRACE(int(c.code));
    reopen();
    counting_loop(c.code, nullptr, 1, r(2), false);
    info.unroll_factor = c.factor;
    text = try_loop(&converted);
    EXPECT_EQ(converted, c.converts) << text;
    if (!c.converts) {
      EXPECT_NE(text.find("Doloop: Do-while loop count may wrap.\n"), std::string::npos) << text;
      EXPECT_TRUE(preheader().empty());
    } else {
      for (rtx p : preheader()) EXPECT_NE(code_of(p), JUMP_INSN);
    }
  }
}

// A count in a mode narrower than the register is counted in that mode,
// by unit steps and by larger ones; the register is widened to word mode.
TEST_F(Doloop, NarrowCounts) {
  rtx start = gen_reg_rtx(HI), bound = gen_reg_rtx(HI);
  counting_loop(LT, nullptr, 1, r(2));
  int converted = 0;
  // Recast the iteration data in HImode, as for a short counter.
  info.iter_initial_value = start;
  info.iter_final_value = info.iter_compare_value = bound;
  rtx_code code = info.iter_compare_code;
  std::string text = try_loop(&converted);
  EXPECT_EQ(converted, 1) << text;
  rtx cond = doloop_pattern_condition(insn_pattern(new_jump()));
  ASSERT_NE(cond, nullptr);
  EXPECT_EQ(mode_of(rtx_op(cond, 0)), word_mode);

  reopen();
  start = gen_reg_rtx(HI), bound = gen_reg_rtx(HI);
  counting_loop(LT, nullptr, 2, r(2));
  info.iter_initial_value = start;
  info.iter_final_value = info.iter_compare_value = bound;
  info.iter_compare_code = code;
  text = try_loop(&converted);
  EXPECT_EQ(converted, 1) << text;
}

// The GE-against-0 form loads count - 1, and marks the branch REG_NONNEG
// when the count cannot pass the sign bit.
TEST_F(Doloop, GreaterOrEqualForm) {
  for (uint32_t max : {100u, 0x80000001u}) {
    SCOPED_TRACE(max);
    reopen();
    counting_loop(LT, const_int_0, 1, cint(100));
    rtx counter = gen_reg_rtx(SI);
    rtx start_label = new_code_label();
    rtx pattern = branch_pattern(GE, counter, 0, start_label, true);
    rtx cond = doloop_pattern_condition(pattern);
    ASSERT_NE(cond, nullptr);
    dumped([&] {
      EXPECT_EQ(doloop_modify(&the_loop, cint(100), cint(int32_t(max)), pattern, start_label, cond), 1);
    });
    std::vector<rtx> before = preheader();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(int_value(set_src(insn_pattern(before[0]))), 99);
    EXPECT_EQ(lookup_reg_note(new_jump(), REG_NONNEG, nullptr) != nullptr, max == 100u);
  }
}

}  // namespace

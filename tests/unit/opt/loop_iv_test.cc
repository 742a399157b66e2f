// Induction variables over hand-built loops: which registers are bivs,
// the canonical form of giv expressions, and the givs a loop records.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "expand/function.h"
#include "opt/cse.h"
#include "opt/loop.h"
#include "regalloc/regclass.h"
#include "rtl/cfgloop.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx bin(rtx_code code, rtx a, rtx b) { return gen_rtx_fmt_ee(code, mode_of(a) == VOID ? SI : mode_of(a), a, b); }
rtx plus(rtx a, rtx b) { return bin(PLUS, a, b); }
rtx mult(rtx a, rtx b) { return bin(MULT, a, b); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx use(rtx x) { return gen_rtx_fmt_e(USE, VOID, x); }
rtx sym(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }

class LoopIv : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"}, 20);
    dump = std::tmpfile();
    loop_dump_file = dump;
  }
  void TearDown() override {
    loop_dump_file = nullptr;
    std::fclose(dump);
    free_loop_iv_classes(&lp);
    std::free(info.iv_table.entries);
    park_register_table();
    uid_to_luid = nullptr;
    luid_map_size = 0;
    close_function();
    DriverState::TearDown();
  }
  // The register table's array is shared from loop to loop: a loop that
  // outlives every test takes it over, so that no later scan reaches this
  // test's records.
  static void park_register_table() {
    static loop_info_record parked_info{};
    static cfg_loop parked{};
    parked.info = &parked_info;
    scan_loop_registers(&parked, 0);
  }
  // The loop: its begin note and the label its body starts at.  `nest`
  // is 1 for an innermost loop.
  void open_loop(int nest = 1) {
    lp.info = &info;
    lp.inner_loop_count = nest;
    lp.start = emit_note(nullptr, NOTE_INSN_LOOP_BEG);
    label = emit_label(new_code_label());
  }
  // Closes it with a jump back to the label and the end note, numbers
  // the insns, scans the registers and allocates the iv table, as the
  // driver, the survey and the strength reducer would.
  void close_loop() {
    rtx jump = emit_jump_insn(gen_jump(label));
    jump_label(jump) = label;
    label_uses(label)++;
    emit_barrier();
    lp.end = emit_note(nullptr, NOTE_INSN_LOOP_END);
    lp.scan_start = label;
    emit_insn(use(r(19)));
    luids.assign(size_t(insn_uid_limit()) + 1, 0);
    int luid = 0;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) luids[size_t(insn_uid(insn))] = ++luid;
    uid_to_luid = luids.data();
    luid_map_size = insn_uid_limit();
    last_luid = luid;
    regs_before_loop = regs_scanned_limit = register_count_now();
    reg_scan_insns(chain_first_insn(), register_count_now(), 0);
    scan_loop_registers(&lp, 16);
    info.iv_table.count = regs_before_loop;
    info.iv_table.entries = static_cast<reg_iv_entry *>(xcalloc(size_t(regs_before_loop), sizeof(reg_iv_entry)));
  }
  std::string dumped() {
    std::fflush(dump);
    std::rewind(dump);
    std::string s;
    for (int c; (c = std::fgetc(dump)) != EOF;) s += char(c);
    return s;
  }
  std::string text(rtx x) {
    char *buf = nullptr;
    size_t len = 0;
    FILE *f = open_memstream(&buf, &len);
    print_insns_simple(f, x);
    std::fclose(f);
    std::string s = buf;
    std::free(buf);
    return s;
  }
  int kind(rtx reg) { return reg_iv_kind(&lp, reg_number(reg)); }
  biv_class_record *cls(rtx reg) { return reg_biv_class(&lp, reg_number(reg)); }
  induction_record *giv_at(rtx insn) {
    for (biv_class_record *bl = info.iv_table.class_list; bl; bl = bl->next)
      for (induction_record *v = bl->givs; v; v = v->next_iv)
        if (v->insn == insn) return v;
    return nullptr;
  }
  void find_ivs() {
    find_basic_ivs(&lp);
    find_biv_initial_values(&lp);
    check_biv_initial_values(&lp);
    find_general_ivs(&lp);
  }

  FILE *dump = nullptr;
  cfg_loop lp{};
  loop_info_record info{};
  std::vector<int> luids;
  rtx label = nullptr;
};

// A register stepped twice by invariant amounts is one biv with two
// updates; a register also set to a value that varies is not one.
TEST_F(LoopIv, BivsAndDiscardedCandidates) {
  rtx i = r(0), j = r(1), v = r(2), k = r(3);
  emit_insn(set(i, cint(0)));
  open_loop();
  emit_insn(set(v, gen_rtx_MEM(SI, sym("a"))));
  emit_insn(set(i, plus(i, cint(4))));
  emit_insn(set(j, plus(j, k)));
  emit_insn(set(j, v));  // j varies: not a biv
  emit_insn(set(i, plus(i, cint(1))));
  close_loop();
  find_basic_ivs(&lp);
  ASSERT_NE(cls(i), nullptr);
  EXPECT_EQ(kind(i), IV_BASIC);
  EXPECT_EQ(cls(i)->biv_count, 2);
  EXPECT_TRUE(cls(i)->incremented);
  EXPECT_EQ(kind(j), IV_NOT_BASIC);
  EXPECT_EQ(cls(j), nullptr);
  std::string d = dumped();
  EXPECT_NE(d.find("Biv " + std::to_string(reg_number(i)) + ": verified\n"), std::string::npos) << d;
  EXPECT_NE(d.find("Biv " + std::to_string(reg_number(j)) + ": discarded, not induction variable\n"),
            std::string::npos)
      << d;
  // The initial value is the constant set before the loop.
  find_biv_initial_values(&lp);
  check_biv_initial_values(&lp);
  EXPECT_EQ(cls(i)->initial_value, const_int_0);
}

// A copy of a sum made earlier steps the biv by the sum's amount, unless
// the biv changed between the sum and the copy.
TEST_F(LoopIv, CopiesOfEarlierSums) {
  for (bool changed_between : {false, true}) {
    SCOPED_TRACE(changed_between ? "biv changed between" : "straight copy");
    TearDown();
    SetUp();
    lp = cfg_loop{};
    info = loop_info_record{};
    rtx i = r(0), t = r(1);
    open_loop();
    emit_insn(set(t, plus(i, cint(1))));
    if (changed_between) emit_insn(set(i, plus(i, cint(5))));
    emit_insn(set(i, t));
    close_loop();
    find_basic_ivs(&lp);
    if (changed_between) {
      EXPECT_EQ(kind(i), IV_NOT_BASIC);
    } else {
      ASSERT_EQ(kind(i), IV_BASIC);
      EXPECT_EQ(cls(i)->biv_count, 1);
      EXPECT_EQ(cls(i)->increments->add_val, const_int_1);
    }
  }
}

// A constant source is no step; a copy of a register just loaded with a
// constant is one (multiplier 0) in an innermost loop only, and alone it
// makes no biv.
TEST_F(LoopIv, SetsToInvariants) {
  struct {
    const char *name;
    int nest;
    bool also_incremented;
    int kind;
    const char *dump;
  } cases[] = {
      {"constant source", 1, true, IV_NOT_BASIC, "discarded, not induction variable"},
      {"copy, innermost, incremented", 1, true, IV_BASIC, "verified"},
      {"copy, innermost, alone", 1, false, IV_NOT_BASIC, "discarded, never incremented"},
      {"copy, outer loop", 2, true, IV_NOT_BASIC, "discarded, not induction variable"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    lp = cfg_loop{};
    info = loop_info_record{};
    rtx i = r(0), t = r(1);
    open_loop(c.nest);
    if (c.also_incremented) emit_insn(set(i, plus(i, cint(1))));
    if (std::string(c.name) == "constant source") {
      emit_insn(set(i, cint(5)));
    } else {
      emit_insn(set(t, cint(5)));
      emit_insn(set(i, t));
    }
    close_loop();
    find_basic_ivs(&lp);
    EXPECT_EQ(kind(i), c.kind);
    if (c.kind == IV_BASIC) {
      EXPECT_EQ(cls(i)->biv_count, 2);
      bool zero_step = false;
      for (induction_record *v = cls(i)->increments; v; v = v->next_iv) zero_step |= v->mult_val == const_int_0;
      EXPECT_TRUE(zero_step);
    }
    std::string d = dumped();
    EXPECT_NE(d.find(c.dump), std::string::npos) << d;
  }
}

// The canonical form of giv expressions: the multiplier and the addend,
// or no giv at all.
TEST_F(LoopIv, GivExpressions) {
  rtx i = r(0), k = r(1), j = r(2);
  rtx h = gen_reg_rtx(HI);
  open_loop();
  emit_insn(set(j, gen_rtx_MEM(SI, sym("a"))));
  emit_insn(set(i, plus(i, cint(1))));
  emit_insn(set(h, gen_rtx_fmt_ee(PLUS, HI, h, cint(1))));
  close_loop();
  find_basic_ivs(&lp);
  ASSERT_EQ(kind(i), IV_BASIC);
  ASSERT_EQ(kind(h), IV_BASIC) << dumped();
  rtx di = gen_raw_REG(DI, reg_number(i));
  rtx sext = gen_rtx_fmt_e(SIGN_EXTEND, SI, h);
  struct {
    const char *name;
    rtx x;
    bool giv;
    rtx src, m, a;
    rtx_code ext;
  } cases[] = {
      {"i * 4 + k", plus(mult(i, cint(4)), k), true, i, cint(4), k, UNKNOWN},
      {"(i << 2) + k", plus(bin(ASHIFT, i, cint(2)), k), true, i, cint(4), k, UNKNOWN},
      {"i - 3", bin(MINUS, i, cint(3)), true, i, const_int_1, cint(-3), UNKNOWN},
      {"~i", gen_rtx_fmt_e(NOT, SI, i), true, i, const_int_m1, const_int_m1, UNKNOWN},
      {"i * i", mult(i, i), false, nullptr, nullptr, nullptr, UNKNOWN},
      {"i * j, j varying", mult(i, j), false, nullptr, nullptr, nullptr, UNKNOWN},
      {"DImode", gen_rtx_fmt_ee(PLUS, DI, di, gen_rtx_CONST_INT(VOID, 1)), false, nullptr, nullptr, nullptr, UNKNOWN},
      {"i * 0", mult(i, cint(0)), true, nullptr, const_int_0, const_int_0, UNKNOWN},
      {"invariant k * 4", mult(k, cint(4)), false, nullptr, nullptr, nullptr, UNKNOWN},
      {"sign extension", plus(sext, cint(8)), true, h, const_int_1, cint(8), SIGN_EXTEND},
      {"two extensions", plus(sext, gen_rtx_fmt_e(SIGN_EXTEND, SI, h)), false, nullptr, nullptr, nullptr, UNKNOWN},
      {"extension of i + 1", gen_rtx_fmt_e(SIGN_EXTEND, SI, gen_rtx_fmt_ee(PLUS, HI, h, cint(1))), false, nullptr,
       nullptr, nullptr, UNKNOWN},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    rtx src = nullptr, a = nullptr, m = nullptr, ext = nullptr;
    int benefit = 0;
    int giv = general_induction_var(&lp, c.x, &src, &a, &m, &ext, 0, &benefit, VOID);
    ASSERT_EQ(giv != 0, c.giv);
    if (!giv) continue;
    // A plain multiple of zero belongs to the first biv of the first class.
    EXPECT_EQ(src, c.src ? c.src : info.iv_table.class_list->increments->dest_reg);
    EXPECT_EQ(text(m), text(c.m));
    EXPECT_EQ(text(a), text(c.a));
    if (c.ext == UNKNOWN) {
      EXPECT_EQ(ext, nullptr);
    } else {
      ASSERT_NE(ext, nullptr);
      EXPECT_EQ(code_of(ext), c.ext);
      EXPECT_EQ(rtx_op(ext, 0), h);
    }
  }
}

// The givs of a loop: an address giv lives one insn and is replaceable; a
// dead store is ignored; a giv read by another giv gives it its benefit
// only when that is its one use.
TEST_F(LoopIv, RecordedGivs) {
  for (bool second_use : {false, true}) {
    SCOPED_TRACE(second_use ? "giv used twice" : "giv used once");
    TearDown();
    SetUp();
    lp = cfg_loop{};
    info = loop_info_record{};
    rtx i = r(0), p = r(1), dead = r(2), j = r(3), s = r(4), k = r(5);
    emit_insn(set(i, cint(0)));
    open_loop();
    rtx load = emit_insn(set(s, gen_rtx_MEM(SI, plus(p, i))));
    rtx dead_set = emit_insn(set(dead, mult(i, cint(8))));
    rtx j_set = emit_insn(set(j, mult(i, cint(4))));
    rtx derived = emit_insn(set(k, plus(j, p)));
    emit_insn(use(k));
    if (second_use) emit_insn(use(j));
    emit_insn(use(s));
    emit_insn(set(i, plus(i, cint(1))));
    close_loop();
    find_ivs();

    induction_record *addr = giv_at(load);
    ASSERT_NE(addr, nullptr);
    EXPECT_EQ(addr->giv_kind, 0);
    EXPECT_EQ(addr->lifetime, 1);
    EXPECT_TRUE(addr->replaceable);
    EXPECT_EQ(addr->mem, set_src(insn_single_set(load)));

    induction_record *d = giv_at(dead_set);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->lifetime, 0);
    EXPECT_TRUE(d->ignore);

    induction_record *jg = giv_at(j_set), *kg = giv_at(derived);
    ASSERT_NE(jg, nullptr) << dumped();
    ASSERT_NE(kg, nullptr) << dumped();
    EXPECT_EQ(kind(j), IV_GENERAL);
    EXPECT_EQ(text(kg->mult_val), text(cint(4)));
    EXPECT_EQ(text(kg->add_val), text(p));
    // The derived giv's own cost, plus the read giv's when it is its one use.
    int own = rtx_cost_estimate(set_src(insn_single_set(derived)), SET);
    EXPECT_EQ(kg->benefit, second_use ? own : own + jg->benefit);
    std::string dm = dumped();
    EXPECT_NE(dm.find("Dest address: insn " + std::to_string(insn_uid(load))), std::string::npos) << dm;
    EXPECT_NE(dm.find("Giv " + std::to_string(reg_number(j)) + ": insn " + std::to_string(insn_uid(j_set))),
              std::string::npos)
        << dm;
  }
}

// A giv computed before a label that a later jump leads back to derives
// nothing past the label: the path that comes back may have passed an
// update of the biv.
TEST_F(LoopIv, NoDerivingAcrossALabelReachedFromBelow) {
  rtx i = r(0), g = r(1), h = r(2), c = r(3);
  open_loop();
  emit_insn(set(c, gen_rtx_MEM(SI, sym("a"))));
  emit_insn(set(g, mult(i, cint(4))));
  rtx inner = emit_label(new_code_label());
  rtx derived = emit_insn(set(h, plus(g, cint(1))));
  emit_insn(use(h));
  emit_insn(set(i, plus(i, cint(1))));
  rtx back = emit_jump_insn(gen_rtx_fmt_ee(
      SET, VOID, pc_expr,
      gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, gen_rtx_fmt_ee(NE, VOID, c, const_int_0),
                      gen_rtx_fmt_u00(LABEL_REF, VOID, inner), pc_expr)));
  jump_label(back) = inner;
  label_uses(inner)++;
  emit_insn(use(g));
  close_loop();
  find_ivs();
  induction_record *gg = reg_giv_info(&lp, reg_number(g));
  ASSERT_NE(gg, nullptr);
  EXPECT_TRUE(gg->cant_derive);
  EXPECT_EQ(giv_at(derived), nullptr);
}

// Extension-dependent givs stay only when the iteration data bound the
// biv within the extension's range.
TEST_F(LoopIv, ExtensionDependentGivs) {
  struct {
    const char *name;
    int32_t start;
    uint32_t count;
    bool kept;
    const char *why;
  } cases[] = {
      {"within range", 0, 100, true, "Verified ext dependent giv"},
      {"overflows", 30000, 10000, false, "biv iteration values overflowed"},
      {"count unknown", 0, 0, false, "biv iteration info incomplete; incr by 1"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    lp = cfg_loop{};
    info = loop_info_record{};
    rtx h = gen_reg_rtx(HI), g = r(0);
    open_loop();
    rtx giv_set = emit_insn(set(g, plus(gen_rtx_fmt_e(SIGN_EXTEND, SI, h), cint(3))));
    emit_insn(use(g));
    emit_insn(set(h, gen_rtx_fmt_ee(PLUS, HI, h, cint(1))));
    close_loop();
    find_ivs();
    biv_class_record *bl = cls(h);
    ASSERT_NE(bl, nullptr);
    induction_record *v = giv_at(giv_set);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->ext_dependent, nullptr);
    bl->initial_value = cint(c.start);
    info.iteration_count = c.count;
    bl->all_reduced = 1;
    check_ext_dependent_givs(bl, &info);
    EXPECT_EQ(!v->ignore, c.kept);
    EXPECT_EQ(bl->all_reduced != 0, c.kept);
    std::string d = dumped();
    EXPECT_NE(d.find(c.why), std::string::npos) << d;
  }
}

TEST_F(LoopIv, SumsFoldTheirConstants) {
  rtx a = r(0), b = r(1);
  EXPECT_EQ(text(fold_constant_into_sum(cint(3), 4)), text(cint(7)));
  EXPECT_EQ(text(fold_constant_into_sum(plus(a, cint(3)), -3)), text(plus(a, cint(0))));
  EXPECT_EQ(text(fold_constant_into_sum(a, 2)), text(plus(a, cint(2))));
  EXPECT_EQ(text(append_to_sum(SI, a, plus(cint(2), plus(b, cint(5))))), text(plus(plus(a, cint(7)), b)));
}

}  // namespace

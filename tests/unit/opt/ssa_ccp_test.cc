// Conditional constant propagation on SSA form over hand-built functions,
// converted into SSA form first: constants through copies, arithmetic and
// phis, jumps decided by known conditions, unreachable code, the
// registers that must stay varying, and the quick dead-code removal.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "core/toplev.h"
#include "opt/ssa-ccp.h"
#include "opt/ssa.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "support/hashtab.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx global(const char *name, machine_mode mode = SI) {
  return gen_rtx_MEM(mode, gen_rtx_fmt_s(SYMBOL_REF, SI, name));
}
rtx with_clobber(rtx s) {
  return gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, s, gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_REG(CC, 17))));
}
rtx plus(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, mode_of(a), a, b); }

class SsaCcp : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"}, 8);
  }
  void TearDown() override {
    leave_ssa();
    close_function();
    DriverState::TearDown();
  }
  static void leave_ssa() {
    in_ssa_form = 0;
    std::free(ssa_definition);
    ssa_definition = nullptr;
    if (ssa_rename_from) htab_delete(ssa_rename_from);
    ssa_rename_from = nullptr;
  }
  // A jump to target when cond holds.
  static rtx jump_if(rtx cond, rtx target) {
    rtx ref = gen_rtx_fmt_u00(LABEL_REF, VOID, target);
    rtx jump = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, ref, pc_expr)));
    jump_label(jump) = target;
    label_uses(target)++;
    return jump;
  }
  static rtx jump_to(rtx target) {
    rtx jump = emit_jump_insn(set(pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, target)));
    jump_label(jump) = target;
    label_uses(target)++;
    emit_barrier();
    return jump;
  }
  static rtx label() {
    rtx l = new_code_label();
    label_uses(l)++;
    return l;
  }
  // Builds the flow graph, converts into SSA form and propagates; the
  // dump of the propagation.
  std::string run() {
    convert();
    return propagate();
  }
  static void convert() {
    build_cfg(chain_first_insn());
    convert_to_ssa();
  }
  static std::string propagate() {
    return stream_text([](std::FILE *f) {
      FILE *saved = pass_dump_stream;
      pass_dump_stream = f;
      ssa_const_propagation();
      pass_dump_stream = saved;
    });
  }
  static bool in_chain(rtx insn) {
    for (rtx x = chain_first_insn(); x; x = insn_next(x))
      if (x == insn) return !insn_deleted_p(x) && insn_p(x);
    return false;
  }
  static std::string flat(rtx x) {
    std::string text = stream_text([x](std::FILE *f) { dump_insn_sequence(f, x); });
    std::string out;
    for (char c : text)
      if (c != '\n' && !(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
    return out;
  }
  static std::string source_of(rtx insn) { return flat(set_src(insn_pattern(insn))); }
  static bool has(const std::string &dump, const std::string &line) { return dump.find(line) != std::string::npos; }
};

// x = 4; y = x * 3; if (y == 12) goto L: y is 12 (its definition, whose
// product of constants the recogniser refuses, becomes a constant load),
// the fall-through edge is never executable and goes, the jump becomes a
// plain jump to L with a barrier after it, and the skipped block loses
// its insns.
TEST_F(SsaCcp, KnownConditionMakesTheJumpUnconditional) {
  rtx x = r(0), y = r(1), l = label();
  emit_insn(set(x, cint(4)));
  rtx def_y = emit_insn(with_clobber(set(y, gen_rtx_fmt_ee(MULT, SI, x, cint(3)))));
  rtx jump = jump_if(gen_rtx_fmt_ee(EQ, VOID, y, cint(12)), l);
  rtx skipped = emit_insn(set(global("g"), cint(1)));
  emit_label(l);
  rtx use = emit_insn(set(global("h"), y));
  std::string dump = run();
  EXPECT_TRUE(has(dump, "Register " + std::to_string(reg_number(y)) + " is now set to a constant\n")) << dump;
  EXPECT_TRUE(has(dump, "Removing unexecutable edge from 0 to 1\n")) << dump;
  EXPECT_EQ(source_of(def_y), "(const_int 12 [0xc])");
  EXPECT_EQ(code_of(insn_pattern(def_y)), SET);
  EXPECT_TRUE(is_simple_jump(jump));
  EXPECT_GE(recognize_insn_cached(jump), 0);
  ASSERT_TRUE(insn_next(jump));
  EXPECT_EQ(code_of(insn_next(jump)), BARRIER);
  EXPECT_FALSE(in_chain(skipped));
  EXPECT_EQ(source_of(use), "(const_int 12 [0xc])");
  EXPECT_TRUE(has(dump, "Register " + std::to_string(reg_number(y)) + " in insn " + std::to_string(insn_uid(use)) +
                            " replaced with constant\n"))
      << dump;
}

// When the known condition selects the fall-through, the jump goes and
// the block at its label becomes unreachable.
TEST_F(SsaCcp, FallThroughChosenDeletesTheJump) {
  rtx x = r(0), l = label(), join = label();
  emit_insn(set(x, cint(2)));
  rtx jump = jump_if(gen_rtx_fmt_ee(EQ, VOID, x, cint(5)), l);
  emit_insn(set(global("g"), cint(1)));
  jump_to(join);
  emit_label(l);
  rtx skipped = emit_insn(set(global("g"), cint(2)));
  emit_label(join);
  emit_insn(set(global("h"), x));
  std::string dump = run();
  EXPECT_EQ(code_of(jump), NOTE);
  EXPECT_FALSE(in_chain(skipped));
  EXPECT_TRUE(has(dump, "Removing unexecutable edge from 0 to 2\n")) << dump;
}

// A phi whose executable alternatives are one constant is that constant;
// an alternative on an edge never executable does not count and loses
// its place in the phi.  Two different constants make the phi varying.
TEST_F(SsaCcp, PhisMeetOverExecutableAlternatives) {
  struct phi_case {
    const char *what;
    int32_t other;       // the value set on the second path
    bool second_taken;   // whether the second path is executable
    const char *stored;  // the constant the use stores afterwards, or null for a register
  };
  const phi_case cases[] = {
      {"same constant on both paths", 3, true, "(const_int 3 [0x3])"},
      {"other constant on a dead path", 7, false, "(const_int 3 [0x3])"},
      {"two constants", 7, true, nullptr},
  };
  for (const phi_case &c : cases) {
    SCOPED_TRACE(c.what);
    rtx x = r(0), k = r(1), w = r(2), other = label(), join = label();
    // k is 1 (the second path is taken) or 0 (never taken).
    emit_insn(set(k, cint(c.second_taken ? 1 : 0)));
    emit_insn(set(x, cint(3)));
    emit_insn(set(w, global("v")));
    jump_if(gen_rtx_fmt_ee(NE, VOID, w, cint(0)), join);
    jump_if(gen_rtx_fmt_ee(NE, VOID, k, cint(0)), other);
    jump_to(join);
    emit_label(other);
    emit_insn(set(x, cint(c.other)));
    emit_label(join);
    rtx use = emit_insn(set(global("h"), x));
    std::string dump = run();
    if (c.stored)
      EXPECT_EQ(source_of(use), c.stored) << dump;
    else
      EXPECT_EQ(code_of(set_src(insn_pattern(use))), REG) << dump;
    if (!c.second_taken) EXPECT_TRUE(has(dump, "Removing alternative for bb ")) << dump;
    leave_ssa();
    close_function();
    fresh();
    open_function({"-O2"}, 8);
  }
}

// An operand that is never set leaves its insn's result varying; a jump
// on it takes both ways (the register is read before any set), so no
// edge goes.
TEST_F(SsaCcp, UndefinedOperandsStayUnknown) {
  rtx u = r(0), y = r(1), l = label();
  rtx def_y = emit_insn(with_clobber(set(y, plus(u, cint(1)))));
  jump_if(gen_rtx_fmt_ee(EQ, VOID, u, cint(5)), l);
  rtx kept = emit_insn(set(global("g"), y));
  emit_label(l);
  emit_insn(set(global("h"), y));
  std::string dump = run();
  EXPECT_EQ(dump.find("Removing unexecutable edge"), std::string::npos) << dump;
  EXPECT_TRUE(in_chain(kept));
  EXPECT_EQ(code_of(set_src(pattern_single_set(def_y, insn_pattern(def_y)))), PLUS);
}

// Constants are folded in the destination's mode: a QImode sum wraps to
// a sign-extended value.  Double-word registers take constants too: a
// DImode constant and the sign extension of a negative SImode one.
TEST_F(SsaCcp, FoldingKeepsToTheMode) {
  rtx q = gen_reg_rtx(QI), s = gen_reg_rtx(QI), d = gen_reg_rtx(DI);
  rtx n = gen_reg_rtx(SI), e = gen_reg_rtx(DI);
  emit_insn(set(q, cint(127)));
  emit_insn(with_clobber(set(s, gen_rtx_fmt_ee(PLUS, QI, q, cint(1)))));
  rtx use_s = emit_insn(set(global("b", QI), s));
  emit_insn(set(d, cint(5)));
  rtx use_d = emit_insn(set(global("w", DI), d));
  emit_insn(set(n, cint(-3)));
  emit_insn(set(e, gen_rtx_fmt_e(SIGN_EXTEND, DI, n)));
  rtx use_e = emit_insn(set(global("x", DI), e));
  run();
  EXPECT_EQ(source_of(use_s), "(const_int -128 [0xffffff80])");
  EXPECT_EQ(source_of(use_d), "(const_int 5 [0x5])");
  EXPECT_EQ(source_of(use_e), "(const_int -3 [0xfffffffd])");
}

// A register stored in part (made a copy of itself by the conversion), a
// second set of a PARALLEL and a register inside an ADDRESSOF stay
// varying: none of their uses takes a constant.  Dead insns next to the
// partial store go without touching its patterns.
TEST_F(SsaCcp, RegistersSetInPartOrBesideTheSetStayVarying) {
  rtx x = r(0), a = r(1), b = r(2), v = r(3), w = r(5), join = label();
  emit_insn(set(x, cint(5)));
  // Dead insns on both sides of the partial store, whose insn becomes a
  // sequence of the copy and the store: deleting them keeps its patterns.
  emit_insn(set(r(6), global("d")));
  rtx partial = emit_insn(set(gen_rtx_fmt_e(STRICT_LOW_PART, VOID, gen_rtx_SUBREG(QI, x, 0)), cint(1)));
  emit_insn(set(r(7), global("d")));
  rtx use_x = emit_insn(set(global("g"), x));
  // b: 9 on one path, an unused-looking second set on the other.
  emit_insn(set(b, cint(9)));
  emit_insn(set(w, global("c")));
  jump_if(gen_rtx_fmt_ee(NE, VOID, w, cint(0)), join);
  rtx pair = emit_insn(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, set(a, cint(1)), set(b, cint(2)))));
  emit_label(join);
  rtx use_b = emit_insn(set(global("h"), b));
  emit_insn(set(v, cint(4)));
  rtx call_arg = emit_insn(set(global("p"), gen_rtx_fmt_eit(ADDRESSOF, SI, v, reg_number(v), nullptr)));
  rtx use_v = emit_insn(set(global("k"), v));
  convert();
  // The second set looks dead, so the PARALLEL has a single set.
  rtx renamed_b = set_dest(rtx_vec_elt(insn_pattern(pair), 0, 1));
  insn_reg_notes(pair) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_UNUSED), renamed_b, nullptr);
  ASSERT_NE(insn_single_set(pair), nullptr);
  propagate();
  EXPECT_EQ(code_of(set_src(insn_pattern(use_x))), REG);
  ASSERT_EQ(code_of(insn_pattern(partial)), SEQUENCE);
  rtx copy = rtx_vec_elt(insn_pattern(partial), 0, 0);
  if (insn_p(copy)) copy = insn_pattern(copy);
  ASSERT_EQ(code_of(copy), SET);
  EXPECT_EQ(code_of(set_src(copy)), REG);
  EXPECT_EQ(code_of(set_src(insn_pattern(use_b))), REG);
  EXPECT_EQ(code_of(set_src(insn_pattern(use_v))), REG);
  EXPECT_TRUE(in_chain(call_arg));
}

// Blocks never reached lose their insns, with the jump table of a table
// jump that ends one.
TEST_F(SsaCcp, UnreachableTableJumpTakesItsTable) {
  rtx k = r(0), index = r(1), over = label(), table_label = label(), c1 = label(), c2 = label();
  emit_insn(set(k, cint(0)));
  jump_if(gen_rtx_fmt_ee(EQ, VOID, k, cint(0)), over);
  emit_insn(set(index, global("i")));
  rtx tablejump = emit_jump_insn(gen_rtx_fmt_E(
      PARALLEL, VOID,
      make_rtvec_va(2, set(pc_expr, index), gen_rtx_fmt_e(USE, VOID, gen_rtx_fmt_u00(LABEL_REF, VOID, table_label)))));
  jump_label(tablejump) = table_label;
  label_uses(table_label)++;
  emit_barrier();
  emit_label(table_label);
  rtx table = emit_jump_insn(gen_rtx_fmt_E(ADDR_VEC, SI,
                                           make_rtvec_va(2, gen_rtx_fmt_u00(LABEL_REF, VOID, c1),
                                                         gen_rtx_fmt_u00(LABEL_REF, VOID, c2))));
  label_uses(c1)++;
  label_uses(c2)++;
  emit_barrier();
  emit_label(c1);
  emit_insn(set(global("g"), cint(1)));
  jump_to(over);
  emit_label(c2);
  emit_insn(set(global("g"), cint(2)));
  emit_label(over);
  rtx live = emit_insn(set(global("h"), cint(3)));
  run();
  EXPECT_FALSE(in_chain(tablejump));
  EXPECT_FALSE(in_chain(table));
  EXPECT_TRUE(in_chain(live));
}

// The quick dead-code removal deletes a definition nothing uses, then the
// definitions only it used, and the equality notes that named them; it
// keeps definitions with side effects, stores besides the register,
// libcall blocks, and registers renamed from a hard register.
TEST_F(SsaCcp, QuickDeadCodeRemovalKeepsWhatMatters) {
  rtx a = r(0), b = r(1), c = r(2), v = r(3), m = r(4), lc = r(5), noted = r(6);
  rtx def_a = emit_insn(set(a, global("x")));
  rtx def_b = emit_insn(with_clobber(set(b, plus(a, global("y")))));
  rtx volatile_mem = global("z");
  set_volatile_flag(volatile_mem);
  rtx def_v = emit_insn(set(v, volatile_mem));
  rtx def_m = emit_insn(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, set(m, global("y")), set(global("q"), m))));
  rtx first = emit_insn(set(c, global("x")));
  rtx last = emit_insn(set(lc, c));
  insn_reg_notes(first) = gen_rtx_fmt_ue(INSN_LIST, VOID, last, nullptr);
  put_note_kind(insn_reg_notes(first), REG_LIBCALL);
  insn_reg_notes(last) = gen_rtx_fmt_ue(INSN_LIST, VOID, first, nullptr);
  put_note_kind(insn_reg_notes(last), REG_RETVAL);
  // The flags set in CC mode and read in CCFPU mode: the renamed set has
  // no use of its own mode, but the read goes by the hard register.
  rtx flags_set = emit_insn(set(gen_rtx_REG(CC, 17), gen_rtx_fmt_ee(COMPARE, CC, c, global("y"))));
  emit_insn(set(global("f", QI), gen_rtx_fmt_ee(LTGT, QI, gen_rtx_REG(CCFPU, 17), cint(0))));
  emit_insn(set(noted, global("n")));
  rtx with_note = emit_insn(set(global("o"), noted));
  insn_reg_notes(with_note) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_EQUAL), plus(b, cint(1)), nullptr);
  run();
  EXPECT_FALSE(in_chain(def_b));
  EXPECT_FALSE(in_chain(def_a));
  EXPECT_TRUE(in_chain(def_v));
  EXPECT_TRUE(in_chain(def_m));
  EXPECT_TRUE(in_chain(first));
  EXPECT_TRUE(in_chain(last));
  EXPECT_TRUE(in_chain(flags_set));
  EXPECT_EQ(lookup_reg_note(with_note, REG_EQUAL, nullptr), nullptr);
}

}  // namespace

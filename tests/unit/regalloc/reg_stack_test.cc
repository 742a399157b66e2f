// The conversion of the 387 registers into a stack, over small functions
// of insns in hard registers as allocation leaves them.
#include "regalloc/reg-stack.h"

#include <algorithm>
#include <regex>

#include "core/flags.h"
#include "core/varray.h"
#include "output/varasm.h"
#include "rtl/emit-rtl.h"
#include "tree/real.h"
#include "regalloc/reload1.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "tests/unit/regalloc/regalloc_fixture.h"
#include "tree/tree.h"

namespace {

class RegStack : public RegallocTest {
 protected:
  void SetUp() override {
    RegallocTest::SetUp();
    current_function_tree = error_mark_tree;
  }

  // Runs the pass over the current chain as the pass driver does without
  // optimisation (the pass makes the graph and the death notes itself);
  // answers its dump.
  std::string convert() {
    rtx first = chain_first_insn();
    for (rtx insn = first; insn; insn = insn_next(insn))
      for (int r = first_stack_regnum; r <= last_stack_regnum; r++)
        if (insn_p(insn) && refers_to_regno_range_p(r, r + 1, insn_pattern(insn), nullptr)) hard_reg_ever_live[r] = 1;
    rebuild_label_uses(first);
    build_cfg(first);
    return stream_text([&](FILE *f) { convert_to_reg_stack(first, f); });
  }
};

// Register 8 + n as allocation hands it out.
rtx fr(int n, machine_mode mode = SF) { return hreg(mode, first_stack_regnum + n); }
// The frame word k words below the frame pointer.
rtx slot(int k, machine_mode mode = SF) { return mem(mode, plus(hard_frame_pointer_reg, cint(-4 * k))); }
rtx label_ref(rtx label) { return gen_rtx_fmt_u00(LABEL_REF, VOID, label); }

rtx emit_jump_to(rtx label) {
  rtx jump = emit_jump_insn(set(pc_expr, label_ref(label)));
  jump_label(jump) = label;
  emit_barrier();
  return jump;
}

// A jump to label when eax is not zero.
rtx emit_branch_to(rtx label) {
  emit_recognised(set(hreg(CCZ, 17), gen_rtx_fmt_ee(COMPARE, CCZ, hreg(SI, 0), cint(0))));
  rtx test = gen_rtx_fmt_ee(NE, VOID, hreg(CCZ, 17), cint(0));
  rtx jump = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, test, label_ref(label), pc_expr)));
  jump_label(jump) = label;
  return jump;
}

// The insns after conversion, stack positions as "stN" and frame words as
// "mBYTES", each followed by the positions its death notes name.
std::vector<std::string> stack_lines() {
  static const std::regex reg("\\(reg:\\w+ (\\d+) st(\\((\\d)\\))?\\)");
  static const std::regex word("\\(mem:\\w+ \\(plus:SI \\(reg/f:SI 6 ebp\\) \\(const_int -(\\d+) \\[0x[0-9a-f]+\\]\\)\\)( \\[[^\\]]*\\])?\\)");
  std::vector<std::string> lines;
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    std::string text = flat(insn_pattern(insn));
    text = std::regex_replace(text, word, "m$1");
    text = std::regex_replace(text, reg, "st$3");
    text = std::regex_replace(text, std::regex("stst"), "st");
    for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
      if (note_kind(note) == REG_DEAD && stack_reg_p(note_datum(note)))
        text += " dead st" + std::to_string(reg_number(note_datum(note)) - first_stack_regnum);
    lines.push_back(text);
  }
  return lines;
}

std::string uid_text(rtx insn) { return std::to_string(insn_uid(insn)); }

TEST_F(RegStack, AFunctionWithoutStackRegistersIsLeftAlone) {
  emit_recognised(set(hreg(SI, 0), slot(1, SI)));
  emit_recognised(set(slot(2, SI), hreg(SI, 0)));
  std::vector<std::string> before = insn_lines();
  EXPECT_EQ(convert(), "");
  EXPECT_EQ(insn_lines(), before);
  EXPECT_EQ(stack_regs_mentioned_cache, nullptr);
}

// Loads push; an addition whose dying operand is below the top writes
// into that operand's position and pops, with no exchange; a store of a
// dying value pops.
TEST_F(RegStack, LoadsArithmeticAndStores) {
  rtx i1 = emit_recognised(set(fr(0), slot(1)));
  rtx i2 = emit_recognised(set(fr(1), slot(2)));
  rtx i3 = emit_recognised(set(fr(1), gen_rtx_fmt_ee(PLUS, SF, fr(0), fr(1))));
  rtx i4 = emit_recognised(set(slot(3), fr(1)));
  std::string dump = convert();
  EXPECT_EQ(stack_lines(), (std::vector<std::string>{"(set st0 m4)", "(set st0 m8)",
                                                     "(set st1 (plus:SF st1 st0)) dead st0",
                                                     "(set m12 st0) dead st0"}));
  EXPECT_EQ(dump, "\nBasic block 0\nInput stack: empty\n"
                  "  insn " + uid_text(i1) + " input stack: empty\n"
                  "  insn " + uid_text(i2) + " input stack: [ 8 ]\n"
                  "  insn " + uid_text(i3) + " input stack: [ 8 9 ]\n"
                  "  insn " + uid_text(i4) + " input stack: [ 9 ]\n"
                  "Expected live registers [ ]\nOutput stack: empty\n"
                  "Edge 0->-2: no changes needed\n\n");
  EXPECT_NE(stack_regs_mentioned_cache, nullptr);
}

TEST_F(RegStack, ExchangesBringOperandsToTheTop) {
  emit_recognised(set(fr(0), slot(1)));
  emit_recognised(set(fr(1), slot(2)));
  emit_recognised(set(slot(3), fr(0)));
  emit_recognised(set(slot(4), fr(1)));
  convert();
  std::vector<std::string> lines = stack_lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "(parallel[ (set st1 st0) (set st0 st1) ] )") << "the exchange of st(0) and st(1)";
  EXPECT_EQ(lines[3], "(set m12 st0) dead st0");
  EXPECT_EQ(lines[4], "(set m16 st0) dead st0");
}

// After a copy of the top is pushed, st(0) and st(1) hold one value: a
// store of the old top needs no exchange.
TEST_F(RegStack, NoExchangeAfterPushingACopyOfTheNeighbour) {
  emit_recognised(set(fr(0), slot(1)));
  emit_recognised(set(fr(1), slot(2)));
  emit_recognised(set(fr(2), fr(1)));
  emit_recognised(set(slot(3), fr(1)));
  emit_recognised(set(slot(4), fr(2)));
  emit_recognised(set(slot(5), fr(0)));
  convert();
  EXPECT_EQ(stack_lines(), (std::vector<std::string>{"(set st0 m4)", "(set st0 m8)", "(set st0 st0)",
                                                     "(set m12 st0) dead st0", "(set m16 st0) dead st0",
                                                     "(set m20 st0) dead st0"}));
}

// The stack order of a join is that of its first critical predecessor.
// A block with one successor gets the exchanges itself (after its last
// use of the stack); the other critical edge gets a block of its own.
TEST_F(RegStack, EdgesAreCompensated) {
  rtx join = new_code_label();
  emit_recognised(set(fr(0), slot(1)));
  emit_recognised(set(fr(1), slot(2)));
  emit_branch_to(join);                            // block 0: to 3 or 1
  emit_recognised(set(slot(3), fr(0)));            // block 1: 8 goes to the top
  emit_branch_to(join);                            //   to 3 or 2
  emit_recognised(set(slot(4, SI), hreg(SI, 0)));  // block 2
  emit_jump_to(join);
  emit_label(join);                                // block 3 wants 9 on top
  emit_recognised(set(slot(5), fr(1)));
  emit_recognised(set(slot(6), fr(0)));
  std::string dump = convert();
  for (const char *text : {"Edge 0->3: new block; copying stack position\n", "Basic block 3\nInput stack: [ 8 9 ]\n",
                           "Edge 1->3: correcting stack to [ 8 9 ]\n", "Edge 2->3: correcting stack to [ 8 9 ]\n"})
    EXPECT_NE(dump.find(text), std::string::npos) << text << dump;

  std::vector<std::string> lines;
  for (const std::string &line : stack_lines())
    if (line.find("flags") == std::string::npos && line.find("(pc)") == std::string::npos) lines.push_back(line);
  const std::string exchange = "(parallel[ (set st1 st0) (set st0 st1) ] )";
  EXPECT_EQ(lines, (std::vector<std::string>{"(set st0 m4)", "(set st0 m8)", exchange, "(set m12 st0)", exchange,
                                             "(set m16 (reg:SI 0 eax))", exchange, "(set m20 st0) dead st0",
                                             "(set m24 st0) dead st0"}))
      << dump;
  EXPECT_EQ(basic_block_count, 5) << "the edge from block 1 got a block";
}

// A register live into the function (an uninitialised value) is loaded
// with a NaN on entry; so is a value clobbered as a whole insn, which
// marks a path that never set it.
TEST_F(RegStack, UnsetValuesGetTheStackNaN) {
  rtx done = new_code_label();
  emit_branch_to(done);
  emit_recognised(set(fr(0), slot(1)));
  emit_label(done);
  emit_recognised(set(slot(2), fr(0)));
  emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, fr(1)));
  emit_recognised(set(slot(3), fr(1)));
  convert();
  std::vector<std::string> lines = stack_lines();
  ASSERT_FALSE(lines.empty());
  rtx nan_mem = stack_nan;
  ASSERT_EQ(code_of(nan_mem), MEM);
  std::string nan_load = "(set st0 " + flat(nan_mem) + ")";
  EXPECT_EQ(lines.front(), nan_load) << "the entry load comes first";
  EXPECT_NE(std::find(lines.begin(), lines.end(), "(set st0 m4)"), lines.end());
  auto clobbered = std::find(lines.begin(), lines.end(), "(set m8 st0) dead st0");
  ASSERT_NE(clobbered, lines.end());
  ASSERT_LT(clobbered + 2, lines.end());
  EXPECT_EQ(clobbered[1], nan_load);
  EXPECT_EQ(clobbered[2], "(set m12 st0) dead st0");
}

// Both halves of a complex value clobbered as a whole get a NaN each.
TEST_F(RegStack, AClobberedComplexValueGetsTwoNaNs) {
  emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, fr(0, DC)));
  emit_recognised(set(slot(2, DF), fr(0, DF)));
  emit_recognised(set(slot(4, DF), fr(1, DF)));
  convert();
  std::vector<std::string> lines = stack_lines();
  std::string nan_load = "(set st0 " + flat(stack_nan) + ")";
  ASSERT_EQ(lines.size(), 5u) << "an exchange puts the real half on top";
  EXPECT_EQ(lines[0], nan_load);
  EXPECT_EQ(lines[1], nan_load);
  EXPECT_EQ(lines[3], "(set m8 st0) dead st0");
  EXPECT_EQ(lines[4], "(set m16 st0) dead st0");
}

TEST_F(RegStack, TheNaNIsAQuietNaNOfThePoolOrZeroWithPic) {
  emit_recognised(set(fr(0), slot(1)));
  emit_recognised(set(slot(2), fr(0)));
  convert();
  ASSERT_EQ(code_of(stack_nan), MEM);
  rtx value = pool_constant_of_address(mem_address(stack_nan));
  ASSERT_TRUE(value && code_of(value) == CONST_DOUBLE);
  EXPECT_EQ(real_to_target_sf_word(const_double_real_value(value)), 0x7fc00000u);

  // The target turns -fpic off; the pass still knows the setting.
  next_function();
  current_function_tree = error_mark_tree;
  pic_level = 1;
  emit_recognised(set(fr(0), slot(1)));
  emit_recognised(set(slot(2), fr(0)));
  convert();
  pic_level = 0;
  EXPECT_EQ(stack_nan, mode_constants[0][SF]);
}


rtx call_value(rtx dest) {
  return emit_call_insn(set(dest, gen_rtx_fmt_ee(CALL, VOID, mem(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "f")), cint(0))));
}

// A call's value arrives in st(0); one that nobody reads is popped.
TEST_F(RegStack, CallValuesArePushedAndAnUnusedOnePopped) {
  call_value(fr(0));
  emit_recognised(set(slot(1), fr(0)));
  call_value(fr(0));
  convert();
  std::vector<std::string> lines = stack_lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "(set m4 st0) dead st0");
  EXPECT_EQ(lines[2].substr(0, 15), "(set st0 (call ");
  EXPECT_EQ(lines[3], "(set st0 st0) dead st0") << "the pop";
}

// An 80-bit store that keeps its value stores a copy: the 387 stores
// such values only by popping.
TEST_F(RegStack, ALiveExtendedValueIsStoredThroughACopy) {
  emit_recognised(set(fr(0, XF), slot(3, XF)));
  emit_recognised(set(slot(6, XF), fr(0, XF)));
  emit_recognised(set(slot(9, XF), fr(0, XF)));
  convert();
  EXPECT_EQ(stack_lines(), (std::vector<std::string>{"(set st0 m12)", "(set st0 st0)", "(set m24 st0) dead st0",
                                                     "(set m36 st0) dead st0"}));
}

// A scratch register clobbered inside an insn takes the last position and
// loses its note.
TEST_F(RegStack, AClobberedScratchNamesTheLastPosition) {
  emit_recognised(set(fr(0), slot(1)));
  rtx conversion = emit_insn(gen_rtx_fmt_E(
      PARALLEL, VOID,
      make_rtvec_va(4, set(slot(4, DI), gen_rtx_fmt_e(FIX, DI, fr(0))), gen_rtx_fmt_e(USE, VOID, slot(5, HI)),
                    gen_rtx_fmt_e(USE, VOID, slot(6, HI)), gen_rtx_fmt_e(CLOBBER, VOID, fr(1, DF)))));
  EXPECT_GE(recognize_insn_cached(conversion), 0);
  convert();
  EXPECT_EQ(stack_lines(), (std::vector<std::string>{
                               "(set st0 m4)", "(parallel[ (set m16 (fix:DI st0)) (use m20) (use m24) (clobber st7) ] ) dead st0"}));
  EXPECT_EQ(lookup_reg_note(conversion, REG_UNUSED, nullptr), nullptr);
}

// A comparison whose first operand is not on top exchanges its operands
// and swaps the conditions that read its result where they stay
// recognisable; otherwise an exchange brings the first operand up.  Both
// operands die: the compare pops twice.
TEST_F(RegStack, ComparisonsExchangeOperandsThroughTheFlagsReaders) {
  struct row {
    const char *name;
    bool fcomi;
    rtx_code reader, expected;
    bool exchange;
  };
  static const row rows[] = {
      {"fcomi, uneq reads either order", true, UNEQ, UNEQ, false},
      {"fcomi, gt cannot become lt", true, GT, GT, true},
      {"fnstsw and sahf, gtu becomes ltu", false, GTU, LTU, false},
  };
  for (const row &r : rows) {
    start({"-march=i686"});
    current_function_tree = error_mark_tree;
    emit_recognised(set(fr(0), slot(1)));
    emit_recognised(set(fr(1), slot(2)));
    rtx compare = gen_rtx_fmt_ee(COMPARE, CCFP, fr(0), fr(1));
    machine_mode flags_mode = CCFP;
    if (r.fcomi) {
      emit_recognised(set(hreg(CCFP, 17), compare));
    } else {
      emit_recognised(set(hreg(HI, 0), gen_rtx_fmt_Ei(UNSPEC, HI, make_rtvec_va(1, compare), 9)));
      emit_recognised(set(hreg(CC, 17), gen_rtx_fmt_Ei(UNSPEC, CC, make_rtvec_va(1, hreg(HI, 0)), 10)));
      flags_mode = CC;
    }
    rtx reader = emit_recognised(set(hreg(QI, 1), gen_rtx_fmt_ee(r.reader, QI, hreg(flags_mode, 17), cint(0))));
    convert();
    std::string lines, comparison;
    for (const std::string &line : stack_lines()) {
      lines += line + "\n";
      if (line.find("(compare:CCFP st0 st1)") != std::string::npos) comparison = line;
    }
    EXPECT_EQ(code_of(set_src(insn_pattern(reader))), r.expected) << r.name;
    EXPECT_EQ(lines.find("(parallel[ (set st1 st0)") != std::string::npos, r.exchange) << r.name << lines;
    EXPECT_NE(comparison.find("dead st0"), std::string::npos) << r.name << lines;
    EXPECT_NE(comparison.find("dead st1"), std::string::npos) << r.name << lines;
  }
}

// A conditional move into a register below the top whose other operand
// dies on top reverses its condition instead of exchanging.
TEST_F(RegStack, AConditionalMoveReversesRatherThanExchanges) {
  start({"-march=i686"});
  current_function_tree = error_mark_tree;
  emit_recognised(set(fr(0), slot(1)));
  emit_recognised(set(fr(1), slot(2)));
  emit_recognised(set(hreg(CCZ, 17), gen_rtx_fmt_ee(COMPARE, CCZ, hreg(SI, 0), cint(0))));
  rtx test = gen_rtx_fmt_ee(EQ, VOID, hreg(CCZ, 17), cint(0));
  emit_recognised(set(fr(0), gen_rtx_fmt_eee(IF_THEN_ELSE, SF, test, fr(0), fr(1))));
  emit_recognised(set(slot(3), fr(0)));
  convert();
  std::vector<std::string> lines = stack_lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3], "(set st0 (if_then_else:SF (ne (reg:CCZ 17 flags) (const_int 0 [0x0])) st0 st1))");
  EXPECT_EQ(lines[4], "(set st1 st0) dead st0") << "the dying operand is popped from below";
  EXPECT_EQ(lines[5], "(set m12 st0) dead st0");
}


struct asm_operand {
  rtx reg;
  const char *constraint;
};

// An asm statement of t.c line 7 with these outputs, inputs and clobbered
// registers (clobbers are QI, as the statement expander makes them).
rtx emit_stack_asm(const std::vector<asm_operand> &outputs, const std::vector<asm_operand> &inputs,
                   const std::vector<int> &clobbers = {}) {
  rtvec values = new_rtvec(int(inputs.size())), kinds = new_rtvec(int(inputs.size()));
  for (size_t i = 0; i < inputs.size(); i++) {
    rtvec_elt(values, int(i)) = inputs[i].reg;
    rtvec_elt(kinds, int(i)) = gen_rtx_fmt_s(ASM_INPUT, mode_of(inputs[i].reg), inputs[i].constraint);
  }
  std::vector<rtx> parts;
  for (size_t i = 0; i < outputs.size(); i++)
    parts.push_back(set(outputs[i].reg, gen_rtx_fmt_ssiEEsi(ASM_OPERANDS, mode_of(outputs[i].reg), "", outputs[i].constraint,
                                                             int(i), values, kinds, "t.c", 7)));
  if (outputs.empty()) parts.push_back(gen_rtx_fmt_ssiEEsi(ASM_OPERANDS, VOID, "", "", 0, values, kinds, "t.c", 7));
  for (int r : clobbers) parts.push_back(gen_rtx_fmt_e(CLOBBER, VOID, hreg(QI, r)));
  if (parts.size() == 1) return emit_insn(parts[0]);
  return emit_insn(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_from_array(int(parts.size()), parts.data())));
}

// Each rule of stack operands in asm statements: the message at the
// statement, which becomes a use of zero; the function goes on.
TEST_F(RegStack, AsmStatementsBreakingTheStackRulesAreErrors) {
  struct row {
    std::vector<asm_operand> outputs, inputs;
    std::vector<int> clobbers;
    const char *message;
  };
  const row rows[] = {
      {{{fr(1), "=u"}}, {}, {}, "t.c:7: output regs must be grouped at top of stack"},
      {{{fr(0), "=t"}, {fr(2), "=f"}}, {}, {}, "t.c:7: output constraint 1 must specify a single register"},
      {{{fr(0), "=t"}}, {}, {8}, "t.c:7: output constraint 0 cannot be specified together with \"st\" clobber"},
      {{}, {{fr(0), "t"}, {fr(1), "u"}}, {9}, "t.c:7: implicitly popped regs must be grouped at top of stack"},
      {{{fr(0), "=t"}}, {{fr(0), "f"}}, {}, "t.c:7: output operand 0 must use `&' constraint"},
  };
  for (const row &r : rows) {
    next_function();
    current_function_tree = error_mark_tree;
    emit_recognised(set(fr(0), slot(1)));
    emit_recognised(set(fr(1), slot(2)));
    rtx statement = emit_stack_asm(r.outputs, r.inputs, r.clobbers);
    for (const asm_operand &op : r.outputs) emit_recognised(set(slot(3), op.reg));
    emit_recognised(set(slot(4), fr(0)));
    emit_recognised(set(slot(5), fr(1)));
    convert();
    std::string text = messages();
    EXPECT_NE(text.find(r.message), std::string::npos) << r.message << "\n" << text;
    EXPECT_EQ(flat(insn_pattern(statement)), "(use (const_int 0 [0x0]))") << r.message;
  }
}

// "=t" with a tied input, a "u" input it pops: the inputs are put where
// their constraints say and the output is pushed.
TEST_F(RegStack, AsmOperandsTakeTheirPositions) {
  emit_recognised(set(fr(0), slot(1)));
  emit_recognised(set(fr(1), slot(2)));
  rtx statement = emit_stack_asm({{fr(0), "=t"}}, {{fr(0), "0"}, {fr(1), "u"}}, {9});
  emit_recognised(set(slot(3), fr(0)));
  convert();
  EXPECT_EQ(messages(), "");
  std::vector<std::string> lines = stack_lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "(parallel[ (set st1 st0) (set st0 st1) ] )") << "8 goes on top, 9 below it";
  EXPECT_NE(lines[3].find("[ st0 st1 ]"), std::string::npos) << lines[3];
  EXPECT_NE(lines[3].find("(clobber st1)"), std::string::npos) << flat(insn_pattern(statement));
  EXPECT_EQ(lines[4], "(set m12 st0) dead st0") << "only the output is left";
}

// A block no path reaches may flow into one that is done before it: the
// edge is compensated when the unreachable block is done.
TEST_F(RegStack, BlocksThatNoPathReachesAreConverted) {
  rtx join = new_code_label(), lost = new_code_label();
  emit_recognised(set(fr(0), slot(1)));
  emit_recognised(set(fr(1), slot(2)));
  emit_jump_to(join);
  emit_label(join);  // reached from the entry and from the lost block
  emit_recognised(set(slot(3), fr(0)));
  emit_recognised(set(slot(4), fr(1)));
  emit_jump_insn(gen_rtx_fmt_(RETURN, VOID));
  emit_barrier();
  emit_label(lost);
  emit_recognised(set(fr(0), slot(5)));
  emit_recognised(set(fr(1), slot(6)));
  emit_jump_to(join);
  std::string dump = convert();
  // The join is given its order (9 below 8) before either predecessor
  // is compensated.
  for (const char *text : {"Basic block 1\nInput stack: [ 9 8 ]\n", "Edge 0->1: correcting stack to [ 9 8 ]\n",
                           "Edge 2->1: correcting stack to [ 9 8 ]\n"})
    EXPECT_NE(dump.find(text), std::string::npos) << text << dump;
  std::vector<std::string> lines = stack_lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "(parallel[ (set st1 st0) (set st0 st1) ] )"), 2) << dump;
}

}  // namespace

// Jump handling: the comparison-code algebra, kinds of jumps, label uses,
// redirection and inversion, and equality after register allocation.
#include <cstring>
#include <vector>

#include "core/flags.h"
#include "regalloc/regclass.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "tests/unit/rtl/rtl_test.h"

namespace {

using RtlJump = RtlTest;

rtx label_ref(rtx label) { return gen_rtx_fmt_u00(LABEL_REF, VOID, label); }
// Register 17 in CC mode stands for the flags in these patterns. ReversedComparisons uses the same
// number in CCFP and CCFPU mode, where the mode alone changes the answer.
rtx flags() { return reg(CC, 17); }
rtx cond(rtx_code code) { return gen_rtx_fmt_ee(code, VOID, flags(), cint(0)); }
// Either arm may be pc_expr, which means falling through to the next insn, so the position of the
// label says whether the jump is taken when the condition holds or when it fails.
rtx if_then_else(rtx condition, rtx then_arm, rtx else_arm) {
  return gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, condition, then_arm, else_arm);
}
// (set (pc) (if_then_else (CODE flags 0) (label_ref L) (pc)))
rtx branch(rtx_code code, rtx label) { return set(pc_expr, if_then_else(cond(code), label_ref(label), pc_expr)); }
rtx jump_to(rtx label) { return set(pc_expr, label_ref(label)); }

std::string name(rtx_code code) { return rtx_name(code); }

}  // namespace

// Runs each comparison code through five mapping functions and compares the results by name. For
// GT, the reverse is "le", the reverse that allows for NaNs is "unle", exchanging the operands
// gives "lt", and the unsigned form is "gtu".
TEST_F(RtlJump, ComparisonCodeTable) {
  // "error" cells are internal errors.
  struct {
    rtx_code code;
    // "UnKnown" is an ordinary result, the name of the code UNKNOWN, while "error" means that the
    // call must die. The two are checked differently below.
    const char *reverse, *reverse_unordered, *swap, *to_unsigned, *to_signed;
  } rows[] = {
      {NE, "eq", "eq", "ne", "ne", "ne"},
      {EQ, "ne", "ne", "eq", "eq", "eq"},
      {GE, "lt", "unlt", "le", "geu", "ge"},
      {GT, "le", "unle", "lt", "gtu", "gt"},
      {LE, "gt", "ungt", "ge", "leu", "le"},
      {LT, "ge", "unge", "gt", "ltu", "lt"},
      {GEU, "ltu", "error", "leu", "geu", "ge"},
      {GTU, "leu", "error", "ltu", "gtu", "gt"},
      {LEU, "gtu", "error", "geu", "leu", "le"},
      {LTU, "geu", "error", "gtu", "ltu", "lt"},
      {UNORDERED, "ordered", "ordered", "unordered", "error", "error"},
      {ORDERED, "unordered", "unordered", "ordered", "error", "error"},
      {UNEQ, "UnKnown", "ltgt", "uneq", "error", "error"},
      {UNGE, "UnKnown", "lt", "unle", "error", "error"},
      {UNGT, "UnKnown", "le", "unlt", "error", "error"},
      {UNLE, "UnKnown", "gt", "unge", "error", "error"},
      {UNLT, "UnKnown", "ge", "ungt", "error", "error"},
      {LTGT, "UnKnown", "uneq", "ltgt", "error", "error"},
  };
  // The order here must match the order of the cells array below, since one index picks both the
  // function and its expected result. A further function needs a row field, a cell and a higher
  // loop bound as well.
  struct {
    rtx_code (*fn)(rtx_code);
    const char *death;
  } columns[] = {
      {reverse_condition, "in reverse_condition, at jump\\.c:824"},
      {reverse_condition_maybe_unordered, "in reverse_condition_maybe_unordered, at jump\\.c:872"},
      {swap_condition, "in swap_condition, at jump\\.c:919"},
      {unsigned_condition, "in unsigned_condition, at jump\\.c:951"},
      {signed_condition, "in signed_condition, at jump\\.c:981"},
  };
  for (auto &row : rows) {
    const char *cells[] = {row.reverse, row.reverse_unordered, row.swap, row.to_unsigned, row.to_signed};
    for (int i = 0; i < 5; i++) {
      // A death test makes its call in a child process, so the loop goes on to the remaining cells
      // after an expected internal error.
      if (std::strcmp(cells[i], "error") == 0)
        EXPECT_DEATH(columns[i].fn(row.code), columns[i].death) << name(row.code) << " column " << i;
      else
        EXPECT_EQ(name(columns[i].fn(row.code)), cells[i]) << name(row.code) << " column " << i;
    }
  }
  // PLUS is not a comparison, so all five functions must reject it with the same message as an
  // "error" cell.
  for (auto &column : columns) EXPECT_DEATH(column.fn(PLUS), column.death);
}

// A pair holds when each outcome that makes a true also makes b true. EQ implies GEU since equal
// values satisfy it, but GT does not: 1 is greater than -1 signed, yet smaller once both are read
// as unsigned. UNKNOWN does not imply even itself.
TEST_F(RtlJump, ComparisonImplies) {
  struct {
    rtx_code a, b;
    bool implies;
  } cases[] = {
      {EQ, EQ, true},         {EQ, GEU, true},     {EQ, ORDERED, true}, {EQ, NE, false},
      {GT, LTGT, true},       {GT, GEU, false},    {GE, ORDERED, true}, {GE, GT, false},
      {LTU, LEU, true},       {LTU, LE, false},    {UNGT, NE, true},    {UNEQ, UNLE, true},
      {UNORDERED, UNLT, true}, {UNORDERED, LT, false}, {UNKNOWN, UNKNOWN, false}, {LTGT, ORDERED, true},
  };
  for (auto &c : cases) EXPECT_EQ(comparison_implies(c.a, c.b), c.implies) << name(c.a) << " " << name(c.b);
}

// Unlike reverse_condition, which sees a code alone, these functions also look at the operands.
// The same LT therefore reverses to "ge" for integers, to "unge" for floating-point flags, and to
// nothing for two DF registers that may hold NaNs.
TEST_F(RtlJump, ReversedComparisons) {
  rtx d0 = reg(DF, 60), d1 = reg(DF, 61), s0 = reg(SI, 62), s1 = reg(SI, 63);
  // The last argument is null throughout, so the answers rest on the code and the two operands
  // alone.
  auto rev = [](rtx_code code, rtx a, rtx b) { return name(comparison_code_reversed_parts(code, a, b, nullptr)); };
  EXPECT_EQ(rev(LT, d0, d1), "UnKnown") << "NaNs may take part";
  EXPECT_EQ(rev(LT, s0, s1), "ge");
  EXPECT_EQ(rev(LT, cint(1), d1), "ge") << "a constant first operand";
  EXPECT_EQ(rev(GT, gen_rtx_CONST_DOUBLE(VOID, 0, 1), s1), "UnKnown") << "a first operand without mode";
  EXPECT_EQ(rev(UNLT, s0, s1), "UnKnown");
  // With the operands at hand UNEQ on DF has a reverse, although reverse_condition gives "UnKnown"
  // for it in the table above. UNLT on integers or on CC flags has none.
  EXPECT_EQ(rev(UNEQ, d0, d1), "ltgt");
  EXPECT_EQ(rev(LTU, d0, d1), "geu");
  EXPECT_EQ(rev(LT, reg(CCFP, 17), cint(0)), "unge");
  EXPECT_EQ(rev(LT, reg(CCFPU, 17), cint(0)), "unge");
  EXPECT_EQ(rev(UNLT, reg(CC, 17), cint(0)), "UnKnown");
  EXPECT_EQ(rev(GEU, reg(CC, 17), cint(0)), "ltu");
  EXPECT_EQ(rev(PLUS, s0, s1), "UnKnown");
  // With this flag set NaNs are disregarded, so the comparison refused at the top of the test now
  // reverses to "ge". The flag is global and has to be cleared again, or it would change the
  // results of later checks.
  unsafe_math_flag = 1;
  EXPECT_EQ(rev(LT, d0, d1), "ge");
  unsafe_math_flag = 0;
  EXPECT_EQ(name(comparison_code_reversed(gen_rtx_fmt_ee(LE, VOID, s0, s1), nullptr)), "gt");
  // A code that is not a comparison gives "UnKnown" here instead of an internal error, as PLUS did
  // through rev.
  EXPECT_EQ(name(comparison_code_reversed(plus(SI, s0, s1), nullptr)), "UnKnown");
}

// Emits one insn for each pattern and puts the same eight questions to it. The cases differ in
// small ways so that each predicate has patterns it accepts and patterns it refuses.
TEST_F(RtlJump, KindsOfJumps) {
  rtx label = new_code_label();
  rtx ref = label_ref(label);
  rtx conditional = set(pc_expr, if_then_else(cond(LT), ref, pc_expr));
  rtx volatile_target = mem(SI, reg(SI, 60));
  set_volatile_flag(volatile_target);
  // This has the shape of a computed jump through a register. The jump flag on the SET is what
  // makes it count as a return, which is why it is built apart from the table.
  rtx return_set = set(pc_expr, reg(SI, 61));
  set_jump_flag(return_set);
  struct {
    const char *what;
    rtx pattern;
    bool jump;  // emitted as a jump_insn
    // These fields stand in the order of the expectations in the loop, so the initializers below
    // can be read across. "conditional return", for example, is direct and conditional but has no
    // target, since neither arm is a label reference.
    bool simple, direct, in_parallel, unconditional, conditional, has_target, returns, only_jumps;
  } cases[] = {
      {"simple", jump_to(label), true, true, true, false, true, false, true, false, true},
      {"conditional", conditional, true, false, true, false, false, true, true, false, true},
      {"conditional return", set(pc_expr, if_then_else(cond(LT), pc_expr, gen_rtx_fmt_(RETURN, VOID))), true, false,
       true, false, false, true, false, true, true},
      {"in parallel", parallel({branch(NE, label), gen_rtx_fmt_e(CLOBBER, VOID, reg(SI, 62))}), true, false, false,
       true, false, true, true, false, true},
      {"return", gen_rtx_fmt_(RETURN, VOID), true, false, false, false, false, false, false, true, false},
      {"marked return", return_set, true, false, false, false, false, false, false, true, true},
      {"table", parallel({set(pc_expr, reg(SI, 63)), gen_rtx_fmt_e(USE, VOID, label_ref(label))}), true, false, false,
       false, false, false, false, false, true},
      {"volatile target", set(pc_expr, volatile_target), true, false, false, false, false, false, false, false, false},
      {"not a jump insn", jump_to(label), false, false, true, false, false, false, false, false, false},
  };
  for (auto &c : cases) {
    // The last case emits the pattern of "simple" as a plain insn. is_direct_jump_pattern still
    // says true because it goes by the pattern, while the other seven answers become false.
    rtx insn = c.jump ? emit_jump_insn(c.pattern) : emit_insn(c.pattern);
    EXPECT_EQ(is_simple_jump(insn), c.simple) << c.what;
    EXPECT_EQ(is_direct_jump_pattern(insn), c.direct) << c.what;
    EXPECT_EQ(is_conditional_jump_in_parallel(insn), c.in_parallel) << c.what;
    EXPECT_EQ(is_unconditional_jump(insn), c.unconditional) << c.what;
    EXPECT_EQ(is_conditional_jump(insn), c.conditional) << c.what;
    EXPECT_EQ(jump_target_label_ref(insn) != nullptr, c.has_target) << c.what;
    EXPECT_EQ(is_return_jump(insn), c.returns) << c.what;
    // A volatile memory read is an effect beyond the jump, so "volatile target" fails here. A bare
    // RETURN fails too, although the marked SET, also a return, passes.
    EXPECT_EQ(jump_only_transfers_control(insn), c.only_jumps) << c.what;
  }
  // A barrier has no pattern to look at, and the answer must simply be false.
  EXPECT_FALSE(is_direct_jump_pattern(emit_barrier()));
}

// Sets up label uses of several kinds along with stale notes, counts and jump labels, then checks
// that one rebuild derives all of them afresh from the chain and that a second rebuild changes
// nothing.
TEST_F(RtlJump, RebuiltLabelUses) {
  rtx preserved = new_code_label(), data = new_code_label(), gone = new_code_label(), target = new_code_label();
  // The flag marks the label as preserved, which is worth one use by itself. With the jump and the
  // table entry that makes the 3 expected below.
  set_in_struct_flag(preserved);
  rtx jump = emit_jump_insn(jump_to(preserved));
  emit_barrier();
  rtx load = emit_insn(set(reg(SI, 60), label_ref(data)));
  // This note is stale on purpose: the insn loads the address of data, not of gone. The rebuild
  // must drop it and add one for data.
  insn_reg_notes(load) = gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_LABEL), gone, nullptr);
  rtx computed = emit_jump_insn(set(pc_expr, reg(SI, 60)));
  // The pattern of a computed jump names no label, so this note is the sole source for its target.
  // It must survive the rebuild and give target its one use.
  insn_reg_notes(computed) = gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_LABEL), target, nullptr);
  emit_label(preserved);
  emit_label(data);
  emit_label(gone);
  emit_label(target);
  rtx vec = gen_rtx_fmt_E(ADDR_VEC, SI, make_rtvec_va(2, label_ref(preserved), label_ref(data)));
  rtx table = emit_jump_insn(vec);
  rtx foreign = label_ref(gone);
  set_volatile_flag(foreign);  // a label of another function
  emit_insn(set(reg(SI, 61), foreign));
  // A wrong count and a wrong jump label are planted so that the checks show both being
  // overwritten. The remaining references to gone are the stale note and the volatile LABEL_REF,
  // neither of which counts, hence 0.
  label_uses(gone) = 5;
  jump_label(jump) = gone;

  rebuild_label_uses(chain_first_insn());
  EXPECT_EQ(label_uses(preserved), 3) << "preserved, the jump and the table";
  // One use comes from the load and one from the second table entry.
  EXPECT_EQ(label_uses(data), 2);
  EXPECT_EQ(label_uses(gone), 0) << "its note named it, the pattern does not";
  EXPECT_EQ(label_uses(target), 1);
  EXPECT_EQ(jump_label(jump), preserved);
  EXPECT_EQ(jump_label(computed), target) << "a computed jump's REG_LABEL note names its target";
  EXPECT_EQ(jump_label(table), nullptr);
  rtx note = insn_reg_notes(load);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note_kind(note), REG_LABEL);
  EXPECT_EQ(note_datum(note), data);
  EXPECT_EQ(note_next(note), nullptr);

  rebuild_label_uses(chain_first_insn());
  EXPECT_EQ(label_uses(data), 2) << "the counts are rebuilt, not added to";
  EXPECT_EQ(note_next(insn_reg_notes(load)), nullptr) << "no second note";

  // A LABEL_REF must refer to a label. This one holds a register, and the walk stops with an
  // internal error instead of counting it.
  emit_insn(set(reg(SI, 62), label_ref(reg(SI, 1))));
  EXPECT_DEATH(rebuild_label_uses(chain_first_insn()), "in mark_jump_label, at jump\\.c:1451");
}

// The walk goes through operands and vector elements from the last to the
// first: the first reference it meets last, which decides a jump's label
// and puts its note first.
TEST_F(RtlJump, LabelWalkOrder) {
  rtx a = new_code_label(), b = new_code_label(), c = new_code_label(), d = new_code_label();
  rtx two_arms = emit_jump_insn(set(pc_expr, if_then_else(cond(EQ), label_ref(a), label_ref(b))));
  // The reference to d sits inside a memory address in the second element, so the walk has to go
  // below the SET to find it.
  rtx address = gen_rtx_fmt_ee(PLUS, SI, reg(SI, 1), label_ref(d));
  rtx many = emit_insn(gen_rtx_fmt_E(
      PARALLEL, VOID,
      make_rtvec_va(2, set(reg(SI, 60), label_ref(c)), set(reg(SI, 61), gen_rtx_fmt_e0(MEM, SI, address)))));
  emit_label(a);
  emit_label(b);
  emit_label(c);
  emit_label(d);

  rebuild_label_uses(chain_first_insn());
  // The else arm is visited first and sets b, then the then arm replaces it with a. Both labels
  // still get a use each.
  EXPECT_EQ(jump_label(two_arms), a);
  EXPECT_EQ(label_uses(a), 1);
  EXPECT_EQ(label_uses(b), 1);
  std::vector<rtx> noted;
  for (rtx note = insn_reg_notes(many); note; note = note_next(note)) noted.push_back(note_datum(note));
  // The second element is visited first, so d is noted first. The note for c is then put in front
  // of it, which gives c, d.
  EXPECT_EQ(noted, (std::vector<rtx>{c, d}));
}

// Follows the use counts of three labels as two jumps move between them. A label goes away when
// its count reaches zero, but only if the caller asks for deletion, and a refused redirection
// leaves no trace.
TEST_F(RtlJump, RedirectionDeletesTheLabelItLeaves) {
  rtx l1 = new_code_label(), l2 = new_code_label();
  rtx j = emit_jump_insn(branch(EQ, l1));
  emit_insn(set(reg(SI, 60), cint(1)));
  emit_label(l1);
  emit_insn(set(reg(SI, 61), cint(2)));
  emit_label(l2);
  rtx kept = emit_jump_insn(jump_to(l2));
  // Redirection adjusts existing counts and jump labels, so they have to be right before the first
  // call. Here l1 and l2 both start with one use.
  rebuild_label_uses(chain_first_insn());
  ASSERT_EQ(label_uses(l1), 1);

  // The move takes l1 from 1 use to 0 and l2 from 1 to 2. As the last argument asks for deletion,
  // l1 must be flagged as deleted and also be unlinked from the chain, which the loop below
  // checks.
  EXPECT_TRUE(redirect_jump_to_label(j, l2, true));
  EXPECT_EQ(jump_label(j), l2);
  EXPECT_EQ(label_uses(l2), 2);
  EXPECT_EQ(rtl_text(insn_pattern(j)), rtl_text(branch(EQ, l2)));
  EXPECT_TRUE(insn_deleted_p(l1));
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) EXPECT_NE(insn, l1);

  // Redirecting to the present target reports success but must not count the use twice.
  EXPECT_TRUE(redirect_jump_to_label(j, l2, true)) << "to its own target";
  EXPECT_EQ(label_uses(l2), 2);

  // Without the delete flag an unused label stays.
  rtx l3 = emit_label(new_code_label());
  EXPECT_TRUE(redirect_jump_to_label(kept, l3, false));
  EXPECT_EQ(label_uses(l2), 1);
  // This removes the last use of l2, the same situation as l1 above, but with the flag false the
  // label has to stay.
  EXPECT_TRUE(redirect_jump_to_label(j, l3, false));
  EXPECT_EQ(label_uses(l2), 0);
  EXPECT_FALSE(insn_deleted_p(l2));

  // No conditional return exists: the change is refused and undone.
  std::string before = rtl_text(insn_pattern(j));
  // A null label asks for a jump to the function's return. Success would need a conditional return
  // insn, so the pattern, the jump label and the queue of pending changes must all be as before.
  EXPECT_FALSE(redirect_jump_to_label(j, nullptr, true));
  EXPECT_EQ(rtl_text(insn_pattern(j)), before);
  EXPECT_EQ(jump_label(j), l3);
  EXPECT_EQ(pending_change_count(), 0);
}

// The old label l1 is directly followed by the function-end note. After the redirection such a
// note must directly follow the new label l2 as well.
TEST_F(RtlJump, EndOfFunctionNoteFollowsTheRedirection) {
  rtx l1 = new_code_label(), l2 = new_code_label();
  rtx j = emit_jump_insn(jump_to(l1));
  emit_barrier();
  emit_label(l2);
  emit_insn(set(reg(SI, 60), cint(1)));
  emit_label(l1);
  emit_note(nullptr, NOTE_INSN_FUNCTION_END);
  rebuild_label_uses(chain_first_insn());
  // No insn refers to l2, so the rebuild leaves its count at 0. It is raised by hand before the
  // redirection.
  label_uses(l2) = 1;
  ASSERT_TRUE(redirect_jump_to_label(j, l2, false));
  // An ASSERT, because the next checks read the insn after l2 and could not go on with a null one.
  ASSERT_NE(insn_next(l2), nullptr);
  EXPECT_EQ(code_of(insn_next(l2)), NOTE);
  EXPECT_EQ(note_line(insn_next(l2)), NOTE_INSN_FUNCTION_END);
}

// Inverting a jump changes its sense and its target together. Either the condition code is
// reversed or the arms are exchanged, and a failure in the second half must also undo the first.
TEST_F(RtlJump, Inversion) {
  rtx l1 = new_code_label(), l2 = new_code_label();
  rtx j = emit_jump_insn(branch(EQ, l1));
  emit_label(l1);
  emit_label(l2);
  // LT on DF registers has no plain reverse because of NaNs, which forces the way through
  // exchanged arms below.
  rtx f = emit_jump_insn(set(pc_expr, if_then_else(gen_rtx_fmt_ee(LT, VOID, reg(DF, 60), reg(DF, 61)),
                                                      label_ref(l1), pc_expr)));
  rebuild_label_uses(chain_first_insn());

  EXPECT_TRUE(invert_jump(j, l2, false));
  EXPECT_EQ(rtl_text(insn_pattern(j)), rtl_text(branch(NE, l2)));
  EXPECT_EQ(jump_label(j), l2);

  // A comparison that cannot be reversed gets its arms exchanged.
  EXPECT_TRUE(invert_jump(f, l1, false));
  // The condition is still LT and the label is still l1, but the label has moved to the else arm,
  // so the jump is now taken when the comparison fails.
  EXPECT_EQ(rtl_text(insn_pattern(f)),
            rtl_text(set(pc_expr, if_then_else(gen_rtx_fmt_ee(LT, VOID, reg(DF, 60), reg(DF, 61)), pc_expr,
                                               label_ref(l1)))));

  // A redirection that fails leaves the jump exactly as it was.
  std::string before = rtl_text(j);
  int uses = label_uses(l2);
  EXPECT_FALSE(invert_jump(j, nullptr, true));
  EXPECT_EQ(rtl_text(j), before);
  EXPECT_EQ(label_uses(l2), uses);
  EXPECT_EQ(pending_change_count(), 0);

  EXPECT_TRUE(queue_jump_inversion(j, l1));
  // One change is for the condition, NE back to EQ, and one is for the label, l2 to l1.
  EXPECT_EQ(pending_change_count(), 2);
  EXPECT_EQ(rtl_text(insn_pattern(j)), rtl_text(branch(EQ, l1))) << "queued in place, not yet validated";
  // Cancelling down to 0 pending changes restores both old values, so the text matches the one
  // saved before.
  cancel_pending_changes(0);
  EXPECT_EQ(rtl_text(j), before);
  // The jump goes to l2 already. The queueing function reports false when it has queued nothing,
  // whereas redirect_jump_to_label reports true for the same situation.
  EXPECT_FALSE(queue_jump_redirection(j, l2)) << "nothing to change";

  // invert_exp_1 needs a jump with a condition. The first insn does not set the pc at all, and the
  // second sets it without an IF_THEN_ELSE, so each dies at its own check.
  EXPECT_DEATH(invert_exp_1(emit_insn(set(reg(SI, 62), cint(0)))), "in invert_exp_1, at jump\\.c:2106");
  EXPECT_DEATH(invert_exp_1(emit_jump_insn(jump_to(l1))), "in invert_exp_1, at jump\\.c:2139");
}

// Checks equality first without a register renumbering, when pseudo registers are equal only to
// themselves, and then with one, when they are equal if they ended up in the same hard register.
TEST_F(RtlJump, RenumberedEquality) {
  rtx a = reg(SI, 60), b = reg(SI, 61);
  // Exchanged operands are accepted for MULT and NE but not for PLUS, and not for LT, where the
  // exchange would change the meaning.
  EXPECT_FALSE(rtx_renumbered_equal_p(plus(SI, a, b), plus(SI, b, a)));
  EXPECT_TRUE(rtx_renumbered_equal_p(gen_rtx_fmt_ee(MULT, SI, a, b), gen_rtx_fmt_ee(MULT, SI, b, a)));
  EXPECT_TRUE(rtx_renumbered_equal_p(gen_rtx_fmt_ee(NE, SI, a, b), gen_rtx_fmt_ee(NE, SI, b, a)));
  EXPECT_FALSE(rtx_renumbered_equal_p(gen_rtx_fmt_ee(LT, SI, a, b), gen_rtx_fmt_ee(LT, SI, b, a)));
  EXPECT_TRUE(rtx_renumbered_equal_p(mem(SI, plus(SI, a, cint(4))), mem(SI, plus(SI, reg(SI, 60), cint(4)))));
  EXPECT_FALSE(rtx_renumbered_equal_p(a, b)) << "before allocation registers are themselves";

  // Both labels are emitted before the next insn, with nothing between them, so jumping to either
  // leads to the same place.
  rtx l1 = emit_label(new_code_label()), l2 = emit_label(new_code_label());
  emit_insn(set(a, cint(0)));
  EXPECT_TRUE(rtx_renumbered_equal_p(label_ref(l1), label_ref(l2))) << "two labels at one place";

  // The table is indexed by register number and -1 means no hard register. Size 80 covers the
  // highest number used below, 70, which stays unassigned. Registers 60 and 61 share hard register
  // 0.
  std::vector<short> renumbering(80, -1);
  renumbering[60] = 0;
  renumbering[61] = 0;
  renumbering[62] = 1;
  register_renumbering = renumbering.data();
  EXPECT_TRUE(rtx_renumbered_equal_p(a, b));
  EXPECT_TRUE(rtx_renumbered_equal_p(a, reg(SI, 0)));
  EXPECT_FALSE(rtx_renumbered_equal_p(a, reg(HI, 0))) << "modes differ";
  // Word 0 of register 60 is hard register 0, while word 0 of register 62 is hard register 1.
  EXPECT_FALSE(rtx_renumbered_equal_p(gen_rtx_SUBREG(SI, reg(DI, 60), 0), gen_rtx_SUBREG(SI, reg(DI, 62), 0)));
  // Register 60 lives in hard register 0, and byte offset 4 is one 4-byte register further, so the
  // SUBREG is the same as register 1.
  EXPECT_TRUE(rtx_renumbered_equal_p(gen_rtx_SUBREG(SI, reg(DI, 60), 4), reg(SI, 1)));
  // Register 70 has no hard register to reduce to, so the two SUBREGs are equal only if the inner
  // register and the offset both agree.
  EXPECT_TRUE(rtx_renumbered_equal_p(gen_rtx_SUBREG(SI, reg(DI, 70), 4), gen_rtx_SUBREG(SI, reg(DI, 70), 4)));
  EXPECT_FALSE(rtx_renumbered_equal_p(gen_rtx_SUBREG(SI, reg(DI, 70), 4), gen_rtx_SUBREG(SI, reg(DI, 70), 0)));

  EXPECT_EQ(hard_regno_of(a), 0);
  EXPECT_EQ(hard_regno_of(reg(SI, 5)), 5);
  // An unassigned pseudo register gives its own number, but a SUBREG of one gives -1 below, as
  // does an operand that is not a register.
  EXPECT_EQ(hard_regno_of(reg(SI, 70)), 70);
  EXPECT_EQ(hard_regno_of(gen_rtx_SUBREG(SI, reg(DI, 60), 4)), 1);
  EXPECT_EQ(hard_regno_of(gen_rtx_SUBREG(SI, reg(DI, 70), 4)), -1);
  EXPECT_EQ(hard_regno_of(mem(SI, a)), -1);
  // The global points into the local vector, so it must be cleared before the vector goes out of
  // scope. Null also brings back the state before allocation for later tests.
  register_renumbering = nullptr;
}

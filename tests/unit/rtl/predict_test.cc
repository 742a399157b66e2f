// Branch prediction: predictions on jumps, their inversion and expected
// values.
#include <vector>

#include "rtl/jump.h"
#include "rtl/predict.h"
#include "tests/unit/rtl/rtl_test.h"

namespace {

using RtlPredict = RtlTest;

// (set (pc) (if_then_else (CODE r60 value) (label_ref L) (pc))).
rtx conditional_jump(rtx_code code, int32_t value, rtx label) {
  rtx condition = gen_rtx_fmt_ee(code, VOID, reg(SI, 60), cint(value));
  rtx target = gen_rtx_fmt_u00(LABEL_REF, VOID, label);
  rtx insn = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, condition, target, pc_expr)));
  jump_label(insn) = label;
  return insn;
}

// The (predictor, probability) pairs of the REG_BR_PRED notes, most recent
// first.
std::vector<std::pair<int, int>> predictions(rtx insn) {
  std::vector<std::pair<int, int>> out;
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_BR_PRED)
      out.emplace_back(int_value(rtx_op(note_datum(note), 0)), int_value(rtx_op(note_datum(note), 1)));
  return out;
}

}  // namespace

TEST_F(RtlPredict, PredictionsByTableAndInversion) {
  rtx label = new_code_label();
  rtx jump = conditional_jump(EQ, 0, label);
  predict_insn_by_table(jump, PRED_LOOP_HEADER, 1);
  predict_insn_by_table(jump, PRED_CALL, 0);
  predict_insn(jump, PRED_POINTER, 1234);
  using pairs = std::vector<std::pair<int, int>>;
  EXPECT_EQ(predictions(jump), (pairs{{PRED_POINTER, 1234}, {PRED_CALL, 3000}, {PRED_LOOP_HEADER, 6400}}));
  insn_reg_notes(jump) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_BR_PROB), cint(7000), insn_reg_notes(jump));
  invert_branch_predictions(jump);
  EXPECT_EQ(predictions(jump), (pairs{{PRED_POINTER, 8766}, {PRED_CALL, 7000}, {PRED_LOOP_HEADER, 3600}}));
  EXPECT_EQ(int_value(note_datum(lookup_reg_note(jump, REG_BR_PROB, nullptr))), 3000);

  EXPECT_STREQ(branch_predictor_table[PRED_NO_PREDICTION].name, "no prediction");
  EXPECT_EQ(branch_predictor_table[PRED_BUILTIN_EXPECT].hitrate, 9001);
  EXPECT_EQ(branch_predictor_table[END_PREDICTORS].name, nullptr);
  EXPECT_DEATH(predict_insn(emit_insn(set(reg(SI, 61), cint(0))), PRED_CALL, 1),
               "Internal compiler error in predict_insn, at predict\\.c:101");
}

TEST_F(RtlPredict, ExpectedValuesBecomePredictions) {
  rtx expect = gen_rtx_fmt_ee(EQ, VOID, reg(SI, 60), cint(5));
  rtx label = new_code_label();
  struct row {
    rtx_code code;
    int32_t against;
    bool taken;
  } rows[] = {{EQ, 5, true}, {NE, 5, false}, {GT, 3, true}, {LT, 3, false}};
  std::vector<rtx> jumps;
  for (const row &r : rows) {
    note_expr(emit_note(nullptr, NOTE_INSN_EXPECTED_VALUE)) = expect;
    jumps.push_back(conditional_jump(r.code, r.against, label));
  }
  // The expectation is forgotten at a label and when its register is set.
  note_expr(emit_note(nullptr, NOTE_INSN_EXPECTED_VALUE)) = expect;
  emit_label(new_code_label());
  rtx after_label = conditional_jump(EQ, 5, label);
  note_expr(emit_note(nullptr, NOTE_INSN_EXPECTED_VALUE)) = expect;
  emit_insn(set(reg(SI, 60), cint(1)));
  rtx after_set = conditional_jump(EQ, 5, label);

  expected_value_to_br_prob();
  for (size_t i = 0; i < jumps.size(); i++) {
    auto p = predictions(jumps[i]);
    ASSERT_EQ(p.size(), 1u) << i;
    EXPECT_EQ(p[0].first, PRED_BUILTIN_EXPECT);
    EXPECT_EQ(p[0].second, rows[i].taken ? 9001 : 999) << i;
  }
  EXPECT_TRUE(predictions(after_label).empty());
  EXPECT_TRUE(predictions(after_set).empty());
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
    EXPECT_FALSE(code_of(insn) == NOTE && note_line(insn) == NOTE_INSN_EXPECTED_VALUE) << "the notes are deleted";
}

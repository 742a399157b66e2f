// Static branch prediction and block frequencies.
#include "rtl/predict.h"

#include <cstdint>
#include <cstdio>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "opt/loop.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/simplify-rtx.h"

const branch_predictor_info branch_predictor_table[END_PREDICTORS + 1] = {
#define DEF_PREDICTOR(ENUM, NAME, HITRATE, FLAGS) {NAME, HITRATE, FLAGS},
#include "rtl/predict.def"
#undef DEF_PREDICTOR
    {nullptr, 0, 0},
};

// Probabilities are of 10000.
constexpr int prob_base = 10000;

void predict_insn(rtx insn, int predictor, int probability) {
  if (!is_conditional_jump(insn)) report_internal_abort("predict.c", 101, "predict_insn");
  rtx datum = gen_rtx_fmt_ee(CONCAT, VOID, gen_rtx_CONST_INT(VOID, int32_t(predictor)),
                             gen_rtx_CONST_INT(VOID, int32_t(probability)));
  insn_reg_notes(insn) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_BR_PRED), datum, insn_reg_notes(insn));
}

void predict_insn_by_table(rtx insn, int predictor, int taken) {
  int probability = branch_predictor_table[predictor].hitrate;
  predict_insn(insn, predictor, taken == 1 ? probability : prob_base - probability);
}

void invert_branch_predictions(rtx insn) {
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) {
    if (note_kind(note) == REG_BR_PROB)
      note_datum(note) = gen_rtx_CONST_INT(VOID, prob_base - int_value(note_datum(note)));
    else if (note_kind(note) == REG_BR_PRED)
      rtx_op(note_datum(note), 1) = gen_rtx_CONST_INT(VOID, prob_base - int_value(rtx_op(note_datum(note), 1)));
  }
}

void expected_value_to_br_prob() {
  if (!current_emit_status) return;
  rtx expectation = nullptr;
  for (rtx insn = chain_first_insn(), next; insn; insn = next) {
    next = insn_next(insn);
    switch (code_of(insn)) {
      case NOTE:
        if (note_line(insn) == NOTE_INSN_EXPECTED_VALUE) {
          expectation = note_expr(insn);
          delete_insn(insn);
        }
        continue;
      case CODE_LABEL:
        expectation = nullptr;
        continue;
      case JUMP_INSN:
        if (!expectation || !is_conditional_jump(insn)) continue;
        break;
      default:
        if (expectation && insn_sets_reg_p(rtx_op(expectation, 0), insn)) expectation = nullptr;
        continue;
    }

    // The branch condition relative to the expected register, and the
    // same comparison of the expected value.
    rtx reg = rtx_op(expectation, 0);
    rtx condition = rtx_op(set_src(jump_pc_set(insn)), 0);
    condition = canonicalize_jump_condition(insn, condition, 0, nullptr, reg);
    if (!condition || !rtx_equal_p(rtx_op(condition, 0), reg) || code_of(rtx_op(condition, 1)) != CONST_INT) continue;
    rtx known = gen_rtx_fmt_ee(code_of(condition), VOID, rtx_op(expectation, 1), rtx_op(condition, 1));
    known = simplify_by_rtx_class(known);
    if (known != const_true && known != const_int_0)
      report_internal_abort("predict.c", 608, "expected_value_to_br_prob");
    predict_insn_by_table(insn, PRED_BUILTIN_EXPECT, known == const_true ? 1 : 0);
  }
}

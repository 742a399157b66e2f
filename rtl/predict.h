// Static branch prediction: guesses attached to conditional jumps as
// REG_BR_PRED notes and combined into REG_BR_PROB notes.
#ifndef QUELM_RTL_PREDICT_H
#define QUELM_RTL_PREDICT_H

#include "rtl/rtl.h"

// Predictor numbers of the table of predictors.
constexpr int predictor_loop_header = 12;

// Adds a prediction that the conditional jump is taken with the
// predictor's hit rate (taken) or against it.
void predict_insn_by_table(rtx insn, int predictor, int taken);
// Exchanges the probabilities of a jump's two outcomes.
void invert_branch_predictions(rtx insn);

#endif

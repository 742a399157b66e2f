// Static branch prediction: guesses attached to conditional jumps as
// REG_BR_PRED notes, combined into one REG_BR_PROB note per jump and into
// the probabilities of the block's edges, then propagated through the
// graph and its natural loops into block frequencies (the most frequent
// block gets 10000).
#ifndef QUELM_RTL_PREDICT_H
#define QUELM_RTL_PREDICT_H

#include "rtl/rtl.h"

struct cfg_edge;
struct cfg_loop_set;

// Predictor numbers: rows of branch_predictor_table.
enum branch_predictor : int {
#define DEF_PREDICTOR(ENUM, NAME, HITRATE, FLAGS) ENUM,
#include "rtl/predict.def"
#undef DEF_PREDICTOR
  END_PREDICTORS
};
static_assert(END_PREDICTORS == 19, "19 predictors");

constexpr int predictor_loop_header = PRED_LOOP_HEADER;

struct branch_predictor_info {
  const char *name;  // printed in dumps
  int hitrate;       // of 10000
  int flags;         // PRED_FLAG_FIRST_MATCH
};
constexpr int PRED_FLAG_FIRST_MATCH = 1;
// Indexed by predictor, with a terminating row {null, 0, 0}.
extern const branch_predictor_info branch_predictor_table[END_PREDICTORS + 1];

// Adds a prediction that a conditional jump is taken with the
// probability (of 10000).
void predict_insn(rtx insn, int predictor, int probability);
// The same with the predictor's hit rate (taken) or against it.
void predict_insn_by_table(rtx insn, int predictor, int taken);
// Predictions that the edge is followed, on the conditional jump that
// ends its source, if any.
void predict_on_edge(cfg_edge *edge, int predictor, int probability);
void predict_on_edge_by_table(cfg_edge *edge, int predictor, int taken);
// Exchanges the probabilities of a jump's two outcomes.
void invert_branch_predictions(rtx insn);
// Turns expected-value notes into predictions of the jumps they concern.
void expected_value_to_br_prob();
// Every heuristic, the combination and the block frequencies.
void estimate_branch_probabilities(cfg_loop_set *loops);
// Whether the insns weighted by their blocks' frequencies exceed
// threshold (at most 10000) times the entry's frequency.
bool expensive_function_p(int threshold);

#endif

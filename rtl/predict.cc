// Branch prediction.  Until it is built no prediction is recorded, so a
// jump carries no probability notes to add or exchange.
#include "rtl/predict.h"

void predict_insn_by_table(rtx, int, int) {}
void invert_branch_predictions(rtx) {}

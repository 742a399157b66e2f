// The loop optimiser.  Not built yet: nothing changes and no condition is
// known; the costs set at initialisation are complete.

#include "opt/loop.h"

#include "opt/cse.h"
#include "rtl/rtl.h"

void loop_optimize(rtx, FILE *, int) {}
int loop_reg_address_cost;
int loop_copy_cost;

void init_loop_costs() {
  loop_reg_address_cost = address_cost_estimate(gen_rtx_REG(word_mode, first_expansion_pseudo), word_mode);
  loop_copy_cost = 4;
}
rtx canonicalize_jump_condition(rtx, rtx, int, rtx *, rtx) { return nullptr; }
rtx get_jump_condition(rtx, rtx *) { return nullptr; }

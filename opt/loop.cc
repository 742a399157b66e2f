// The loop optimiser.  Until it is built nothing changes and no condition
// is known.

#include "opt/loop.h"

void loop_optimize(rtx, FILE *, int) {}
void init_loop_optimizer_once() {}
rtx canonicalize_jump_condition(rtx, rtx, int, rtx *, rtx) { return nullptr; }
rtx get_jump_condition(rtx, rtx *) { return nullptr; }

// Stand-ins for memory hoisting, copy propagation and jump conditions.
#include "opt/loop.h"

#include "rtl/cfgloop.h"
#include "rtl/rtl.h"

void load_mems(cfg_loop *) {}
void try_copy_prop(cfg_loop *, rtx, int) {}
void swap_set_then_propagate(cfg_loop *, rtx, int) {}
rtx canonicalize_jump_condition(rtx, rtx, int, rtx *, rtx) { return nullptr; }
rtx get_jump_condition(rtx, rtx *) { return nullptr; }
rtx loop_jump_condition(cfg_loop *, rtx) { return nullptr; }

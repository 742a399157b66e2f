// Constant and copy propagation.  Stand-ins until it is built: nothing is
// propagated.

#include "opt/gcse.h"

int cprop_const_count;
int cprop_copy_count;
int cprop_pass(int, int) { return 0; }
gcse_expr *find_avail_set(unsigned, rtx) { return nullptr; }
int cprop_insn(cfg_block *, rtx, int) { return 0; }
int cprop_replace_reg(rtx, rtx, rtx) { return 0; }
int cprop_fold_jump(cfg_block *, rtx, rtx, rtx) { return 0; }

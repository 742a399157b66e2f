// Classic global CSE and code hoisting.  Stand-ins until they are built:
// nothing is replaced.

#include "opt/gcse.h"

int classic_gcse_pass(int) { return 0; }
int handle_avail_expr(rtx, gcse_expr *) { return 0; }
rtx computing_insn(gcse_expr *, rtx) { return nullptr; }
int def_reaches_here_p(rtx, rtx) { return 0; }
int hoist_pass() { return 0; }
void hoist_code() {}

// CSE.  Until it is built nothing changes.

#include "opt/cse.h"

int cse_pass(rtx, int, int, FILE *) { return 0; }
void delete_dead_insns(rtx, int, int) {}
int rtx_cost_estimate(rtx, int) { return 4; }

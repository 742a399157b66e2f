// The register stack.  Until it is built nothing is converted.

#include "regalloc/reg-stack.h"

void convert_to_reg_stack(rtx, FILE *) {}
int stack_regs_mentioned(rtx) { return 0; }

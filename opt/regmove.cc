// Register moves.  Until they are built nothing changes.

#include "opt/regmove.h"

void reg_move_pass(rtx, int, FILE *) {}
void merge_stack_adjustments() {}

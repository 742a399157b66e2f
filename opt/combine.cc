// The combiner.  Until it is built nothing is combined.

#include "opt/combine.h"

int combine_pass(rtx, int) { return 0; }
void print_combine_totals(FILE *) {}
rtx try_gen_lowpart(machine_mode, rtx) { return nullptr; }

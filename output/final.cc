// The final pass.  Until it is built no insn is written.

#include "output/final.h"

void final_unit_init(const char *) {}
void final_unit_end(const char *) {}
void final_function_start(rtx, FILE *, int) {}
void final_output_insns(rtx, FILE *, int, int) {}
void final_function_end() {}
void free_insn_length_tables() {}
void compute_label_alignments() {}
void shorten_branches(rtx) {}
int function_is_leaf() { return 1; }
void resolve_subreg_operands(rtx) {}
